// SPDX-License-Identifier: MIT
#include "WindowPicture.h"

#include <cstdio>
#include <vector>

// Returns false when the window has no area to show, its pixels cannot be read or the file cannot
// be written; otherwise the file holds the picture inside an 8-pixel grey border.
bool SaveWindowPicture(HWND hWnd, const wchar_t* path)
{
    // The menu bar and the client area, in the window's own coordinates.
    RECT frame, shown;
    if (!::GetWindowRect(hWnd, &frame) || !::GetClientRect(hWnd, &shown))
        return false;
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&shown), 2);
    MENUBARINFO menuBar{};
    menuBar.cbSize = sizeof(menuBar);
    // The menu bar's rectangle is in screen coordinates, like the mapped client rectangle, so
    // moving the top up to it takes the bar into the picture; a window without a menu keeps its
    // client top.
    if (::GetMenu(hWnd) != nullptr && ::GetMenuBarInfo(hWnd, OBJID_MENU, 0, &menuBar))
        shown.top = menuBar.rcBar.top;
    ::OffsetRect(&shown, -frame.left, -frame.top);
    // After the offset, both sizes are taken relative to the window's top-left corner, the origin
    // of the DC from GetWindowDC that BitBlt reads.
    const int width = shown.right - shown.left, height = shown.bottom - shown.top;
    if (width <= 0 || height <= 0)
        return false;

    // The window's surface into a top-down 32-bit bitmap.
    HDC window = ::GetWindowDC(hWnd);
    HDC memory = ::CreateCompatibleDC(window);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so row y starts at pixels[y * width].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> pixels;
    if (bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, window, shown.left, shown.top, SRCCOPY);
        ::GdiFlush();
        // GdiFlush has already run, so the BitBlt is done before its pixels are copied out; the
        // copy outlives the section, which is deleted right after.
        const auto* p = static_cast<const DWORD*>(bits);
        pixels.assign(p, p + static_cast<size_t>(width) * height);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(hWnd, window);
    if (pixels.empty())
        return false;

    // GetWindowRgn gives the window's shape in window coordinates, the same frame as shown after
    // the offset; ERROR means the window has no region, and every pixel is kept.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = ::GetWindowRgn(hWnd, region) != ERROR;
    const int margin = 8;
    const int outWidth = width + 2 * margin, outHeight = height + 2 * margin;
    // BMP rows are padded to four bytes: 100 pixels plus margins give 116 × 3 = 348 bytes, already
    // aligned, while 101 give 117 × 3 = 351, rounded up to 352.
    const DWORD stride = (static_cast<DWORD>(outWidth) * 3 + 3) & ~3u;
    std::vector<unsigned char> image(static_cast<size_t>(stride) * outHeight, 128);   // grey
    for (int y = 0; y < height; ++y) {
        // Source row 0 of a 50-pixel-high picture goes to stored row 66 − 1 − 8 = 57, leaving 8
        // grey rows above and below.
        unsigned char* row = &image[static_cast<size_t>(outHeight - 1 - (y + margin)) * stride];   // bottom-up
        for (int x = 0; x < width; ++x) {
            // Points outside the region keep the grey fill.
            if (hasRegion && !::PtInRegion(region, x + shown.left, y + shown.top))
                continue;
            DWORD c = pixels[static_cast<size_t>(y) * width + x];
            unsigned char* out = row + (x + margin) * 3;
            out[0] = static_cast<unsigned char>(c & 0xFF);           // blue
            out[1] = static_cast<unsigned char>((c >> 8) & 0xFF);    // green
            out[2] = static_cast<unsigned char>((c >> 16) & 0xFF);   // red
        }
    }
    ::DeleteObject(region);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = outWidth;
    // A positive height marks the stored rows as bottom-up, the way image was filled.
    header.biHeight = outHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<DWORD>(image.size());
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;   // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + header.biSizeImage;
    FILE* out = _wfopen(path, L"wb");
    if (out == nullptr)
        return false;
    bool written = fwrite(&file, sizeof(file), 1, out) == 1 && fwrite(&header, sizeof(header), 1, out) == 1 &&
                   fwrite(image.data(), image.size(), 1, out) == 1;
    // The file is closed even after a failed write; success needs every write and the close.
    return fclose(out) == 0 && written;
}
