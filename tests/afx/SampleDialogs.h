// SPDX-License-Identifier: MIT
// Resource IDs of the sample dialogs (SampleDialogs.rci, included by TestResources.rc).
#pragma once

// A settings dialog: a name (at most 20 characters), a port (1..65535), a check box, a
// radio group of two, a drop-down list of three levels, OK and Cancel.
#define IDD_SAMPLE_SETTINGS 7300
#define IDC_SET_NAME 7301
#define IDC_SET_PORT 7302
#define IDC_SET_AUTOSTART 7303
#define IDC_SET_MODE_FAST 7304
#define IDC_SET_MODE_SAFE 7305
#define IDC_SET_LEVEL 7306

// A list page: a report list, a label showing the selection, a progress bar.
#define IDD_SAMPLE_LIST 7320
#define IDC_LIST_ITEMS 7321
#define IDC_LIST_SELECTION 7322
#define IDC_LIST_PROGRESS 7323
// Its context menu.
#define IDR_SAMPLE_CONTEXT 7330
#define ID_CONTEXT_REMOVE 7331
#define ID_CONTEXT_RENAME 7332

// Every exchange and control family on one dialog, for the exchange tests.
#define IDD_EXCHANGE 7340
#define IDC_EX_TEXT 7341
#define IDC_EX_CHECK 7342
#define IDC_EX_RADIO1 7343
#define IDC_EX_RADIO2 7344
#define IDC_EX_RADIO3 7345
#define IDC_EX_AFTER_RADIOS 7346
#define IDC_EX_COMBO 7347
#define IDC_EX_DROPDOWN 7348
#define IDC_EX_LISTBOX 7349
#define IDC_EX_SLIDER 7350
#define IDC_EX_TREE 7351
#define IDC_EX_TAB 7352
#define IDC_EX_SPIN 7353
#define IDC_EX_DATE 7354
#define IDC_EX_PROGRESS 7355
#define IDC_EX_LIST 7356
#define IDC_EX_MULTILINE 7357
