// SPDX-License-Identifier: MIT
#include "PathText.h"

namespace tqbase {

int LastSeparator(const wchar_t* text, int length)
{
    for (int i = length - 1; i >= 0; --i) {
        if (text[i] == L'\\' || text[i] == L'/')
            return i;
    }
    return -1;
}

int FolderPartLength(const wchar_t* fileName, int length)
{
    int last = LastSeparator(fileName, length);
    if (last >= 0)
        return last + 1;
    return (length >= 2 && fileName[1] == L':') ? 2 : 0;
}

}  // namespace tqbase

namespace tqbase {

int FolderArgumentLength(const wchar_t* folder, int length)
{
    return (length > 0 && folder[length - 1] == L'\\') ? length - 1 : length;
}

}  // namespace tqbase

namespace tqbase {

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Index after the next separator from `from` (or `length` when there is none).
int PastNextSeparator(const wchar_t* path, int length, int from)
{
    while (from < length && !IsSeparator(path[from]))
        ++from;
    return from < length ? from + 1 : length;
}

// "X:" with an optional separator, at `from`; 0 when there is no drive there.
int DriveLength(const wchar_t* path, int length, int from)
{
    if (length - from < 2 || !IsDriveLetter(path[from]) || path[from + 1] != L':')
        return 0;
    return (length - from >= 3 && IsSeparator(path[from + 2])) ? 3 : 2;
}

}  // namespace

int RootLength(const wchar_t* path, int length)
{
    if (length <= 0)
        return 0;
    if (length >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // "\\?\" or "\\.\": a drive, a UNC share, or a device name as the root.
        if (length >= 4 && (path[2] == L'?' || path[2] == L'.') && IsSeparator(path[3])) {
            int drive = DriveLength(path, length, 4);
            if (drive > 0)
                return 4 + drive;
            if (length >= 8 && (path[4] == L'U' || path[4] == L'u') && (path[5] == L'N' || path[5] == L'n') &&
                (path[6] == L'C' || path[6] == L'c') && IsSeparator(path[7]))
                return PastNextSeparator(path, length, PastNextSeparator(path, length, 8));
            return PastNextSeparator(path, length, 4);
        }
        // "\\server\share\".
        return PastNextSeparator(path, length, PastNextSeparator(path, length, 2));
    }
    int drive = DriveLength(path, length, 0);
    if (drive > 0)
        return drive;
    return IsSeparator(path[0]) ? 1 : 0;
}

int FolderLevelsLength(const wchar_t* path, int length)
{
    const int root = RootLength(path, length);
    while (length > root) {
        wchar_t last = path[length - 1];
        if (IsSeparator(last)) {
            --length;
        } else if (last == L'.' && length - 1 > 0 && IsSeparator(path[length - 2])) {
            --length;   // a "." component after a separator
        } else if (last == L'.' && length - 1 == root && root > 0) {
            --length;   // "C:." is the current folder of C:, as "C:" is
        } else {
            break;
        }
    }
    return length;
}

}  // namespace tqbase
