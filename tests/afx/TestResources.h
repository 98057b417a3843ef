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
