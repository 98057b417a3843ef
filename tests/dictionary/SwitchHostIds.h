// SPDX-License-Identifier: MIT
// Resource numbers of the dialog and menu that the language-switch test hosts.
#pragma once

#define IDD_SWITCH_HOST 300
#define IDR_SWITCH_MENU 301
#define IDC_USER_LABEL 310
#define IDC_USER_EDIT 311
#define IDC_OPTIONS 312
#define IDC_RECURSIVE 313
#define IDC_FAST 314
#define IDC_STATUS 315
#define IDC_PLAIN 316
#define ID_CMD_OPEN 320
#define ID_CMD_EXIT 321
#define ID_CMD_COPY 322
#define ID_CMD_PASTE 323
#define ID_CMD_DEEP 324
