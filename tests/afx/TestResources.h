// SPDX-License-Identifier: MIT
// Resource IDs of the framework test program (TestResources.rc).
#pragma once

// TestBitmap.bmp: 8 x 4 pixels, 24 bits; the left half red, the right half blue, except the
// top-left pixel, which is green.
#define IDB_TEST_BITMAP 7201
// A bitmap ID that no module has.
#define IDB_MISSING_BITMAP 7299

// A menu bar with one pop-up: "&File" holding "&Open" (ID_TEST_OPEN), a separator and
// "E&xit" (ID_TEST_EXIT).
#define IDR_TEST_MENU 7210
#define IDR_MISSING_MENU 7298
#define ID_TEST_OPEN 7211
#define ID_TEST_EXIT 7212

// A dialog for the tests of temporary wrappers and command routing: a push button and a
// static text.
#define IDD_TEST_DIALOG 7220
#define IDC_TEST_BUTTON 7221
#define IDC_TEST_TEXT 7222

// String resources. The test program's first block (IDs 0-15) holds only IDS_HOST_ONE; the
// string extension library (extras/) holds IDS_HOST_ONE too (hidden by the program's),
// IDS_EXTENSION_TWO in the same block, and IDS_EXTENSION_BLOCK in a block of its own.
#define IDS_HOST_ONE 1
#define IDS_EXTENSION_TWO 2
#define IDS_NOWHERE 3
#define IDS_EXTENSION_BLOCK 7240
#define IDS_MISSING_BLOCK 7260
