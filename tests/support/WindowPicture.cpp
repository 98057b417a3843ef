// SPDX-License-Identifier: MIT
#include "WindowPicture.h"

#include <cstdio>

namespace {
// A rectangle of the window's surface (window coordinates) as top-down 0x00RRGGBB pixels.
std::vector<DWORD> ReadSurface(HWND hWnd, const RECT& area)
{
    // The result is empty when the area is empty or the window DC cannot be obtained.
    const int width = area.right - area.left, height = area.bottom - area.top;
    std::vector<DWORD> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    // The window DC's origin is the window's top-left corner, frame and caption included, which is
    // why `area` is in window coordinates.
    HDC window = ::GetWindowDC(hWnd);
    if (window == nullptr)
        return pixels;
    HDC memory = ::CreateCompatibleDC(window);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row. With 32 bits, each pixel reads as one DWORD of
    // 0x00RRGGBB.
    info.bmiHeader.biHeight = -height;   // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, window, area.left, area.top, SRCCOPY);
        ::GdiFlush();
        // GdiFlush has made the BitBlt reach the DIB bits before they are copied. A 100 by 50 area
        // gives 5000 pixels.
        const auto* p = static_cast<const DWORD*>(bits);
        pixels.assign(p, p + static_cast<size_t>(width) * height);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(hWnd, window);
    return pixels;
}

// The client area, and with `withMenu` the menu bar above it, in window coordinates.
bool ShownArea(HWND hWnd, bool withMenu, RECT& shown)
{
    RECT frame;
    if (!::GetWindowRect(hWnd, &frame) || !::GetClientRect(hWnd, &shown))
        return false;
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&shown), 2);
    // The menu bar is what lies between the frame and caption and the client area. (Asking
    // the menu itself works only in its own process: Wine keeps menus per process.)
    RECT bare = shown;
    // AdjustWindowRectEx, told there is no menu, adds only frame and caption to the client
    // rectangle, so the gap above is the menu bar. With frame.top 100, client top 150 and 30 for
    // frame and caption, bare.top is 120 and shown.top becomes 130.
    if (withMenu && ::GetMenu(hWnd) != nullptr &&
        ::AdjustWindowRectEx(&bare, static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE))))
        shown.top = frame.top + (shown.top - bare.top);
    ::OffsetRect(&shown, -frame.left, -frame.top);
    return true;
}
}  // namespace

std::vector<COLORREF> CaptureClient(HWND hWnd, int& width, int& height)
{
    // Both sizes stay zero whenever the result is empty.
    width = height = 0;
    RECT client;
    if (!ShownArea(hWnd, false, client))
        return {};
    std::vector<DWORD> pixels = ReadSurface(hWnd, client);
    if (pixels.empty())
        return {};
    width = client.right - client.left;
    height = client.bottom - client.top;
    std::vector<COLORREF> colours;
    colours.reserve(pixels.size());
    // RGB repacks 0x00RRGGBB into COLORREF order, 0x00BBGGRR.
    for (DWORD p : pixels)
        colours.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return colours;
}

bool SaveWindowPicture(HWND hWnd, const wchar_t* path)
{
    RECT shown;
    if (!ShownArea(hWnd, true, shown))
        return false;
    std::vector<DWORD> pixels = ReadSurface(hWnd, shown);
    if (pixels.empty())
        return false;
    const int width = shown.right - shown.left, height = shown.bottom - shown.top;

    // The region is in window coordinates, as `shown` is.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn answers ERROR for a window without a region; then every pixel is copied.
    const bool hasRegion = ::GetWindowRgn(hWnd, region) != ERROR;
    const int margin = 8;
    // An 8-pixel grey border goes on every side: a 100 by 50 capture becomes 116 by 66.
    const int outWidth = width + 2 * margin, outHeight = height + 2 * margin;
    // BMP rows are padded to a multiple of 4 bytes: 101 pixels take 303 bytes, rounded up to 304.
    const DWORD stride = (static_cast<DWORD>(outWidth) * 3 + 3) & ~3u;
    std::vector<unsigned char> image(static_cast<size_t>(stride) * outHeight, 128);   // grey
    for (int y = 0; y < height; ++y) {
        // The file stores rows bottom-up, so capture row 0 goes to row outHeight - 1 - margin.
        unsigned char* row = &image[static_cast<size_t>(outHeight - 1 - (y + margin)) * stride];   // bottom-up
        for (int x = 0; x < width; ++x) {
            // Pixels outside the window region stay grey. The region test uses window coordinates,
            // as the region does.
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
    // A positive height declares the bottom-up row order used above.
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
    // A failed close counts as failure even when every write succeeded.
    return fclose(out) == 0 && written;
}
