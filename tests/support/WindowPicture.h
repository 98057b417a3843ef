// SPDX-License-Identifier: MIT
// Pictures of windows, for the tests that look at the message box and for the sample
// host's tour; the window may belong to another process.
//
// Both read the window through its window DC. In the window's own process that is the
// window's own surface, which other windows cannot cover; for another process's window
// Wine reads what the display shows of it, so such a window must be uncovered (the tour's
// driver opens no window of its own, and pictures a dialog only once its boxes are closed).
// The picture leaves the caption out: under a display without a window manager nobody
// draws it.
#pragma once

#include <windows.h>

#include <vector>

// The pixels of the window's client area as COLORREFs, row by row from the top; empty when
// they cannot be read.
std::vector<COLORREF> CaptureClient(HWND hWnd, int& width, int& height);

// Saves what the window shows, menu bar and client area, as a 24-bit BMP file on a grey
// margin. Pixels outside the window's region (the message box's notched corners) show the
// grey, as a desktop would show through. False when it cannot.
bool SaveWindowPicture(HWND hWnd, const wchar_t* path);
