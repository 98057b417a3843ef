// SPDX-License-Identifier: MIT
// Saves what a window shows, menu bar and client area, as a 24-bit BMP file, from the
// window's own surface (no screen grab, so other windows cannot cover it). The caption is
// left out: under a display without a window manager nobody draws it. Pixels outside the
// window's region (the message box's notched corners) show a grey margin, as a desktop
// would show through.
#pragma once

#include <windows.h>

bool SaveWindowPicture(HWND hWnd, const wchar_t* path);
