// SPDX-License-Identifier: MIT
// Resource identifiers of the sample host. They stay below the library's own (7002-7014),
// which a host resource of the same number would replace.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC               (-1)
#endif

// Dialogs and the menu
#define IDD_MAIN                 101
#define IDD_PAGE_REGISTRY        102
#define IDD_PAGE_FILES           103
#define IDD_PAGE_SERVICES        104
#define IDR_MAINMENU             110

// Main dialog
#define IDC_TAB                  1001

// Registry page
#define IDC_REG_KEY              1101
#define IDC_REG_OPEN             1102
#define IDC_REG_UP               1103
#define IDC_REG_SUBKEYS          1104
#define IDC_REG_VALUES           1105
#define IDC_REG_DELETE           1106

// Files page
#define IDC_FILES_APPPATH        1201
#define IDC_FILES_DRIVES         1202
#define IDC_FILES_VERFILE        1203
#define IDC_FILES_READ           1204
#define IDC_FILES_DESCRIPTION    1205
#define IDC_FILES_VERSION        1206
#define IDC_FILES_COMPANY        1207
#define IDC_FILES_FOLDER         1208
#define IDC_FILES_PICK           1209
#define IDC_FILES_LIST           1210

// Services page
#define IDC_SVC_LIST             1301
#define IDC_SVC_SELECTED         1302
#define IDC_SVC_STATE            1303
#define IDC_SVC_TOGGLE           1304
#define IDC_SVC_REFRESH          1305

// Menu commands
#define ID_FILE_EXIT             40001
#define ID_LANGUAGE_ENGLISH      40011
#define ID_LANGUAGE_CHINESE      40012
#define ID_HELP_ABOUT            40021
