// SPDX-License-Identifier: MIT
#include "LibraryVersion.h"

#include <TQBase.h>

#include "Console.h"
#include "Json.h"

#include <cstdint>
#include <vector>

namespace cli {

// Finds the loaded module that holds TranslateCode, takes its path and reads that file's fixed
// file version.
int PrintLibraryVersion(bool json)
{
    // The module that holds one of the library's exports is the library itself.
    HMODULE library = nullptr;
    // UNCHANGED_REFCOUNT takes no reference, so the handle needs no FreeLibrary.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(reinterpret_cast<std::uintptr_t>(&TranslateCode)), &library))
        return Fail(L"--version: cannot find the library's module");
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(library, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return Fail(L"--version: cannot name the library's file");
        // A length equal to the buffer size means the path was cut off, so the buffer doubles
        // (260, 520, ...) until the path fits.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<unsigned char> block(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // A size of 0 means the file has no version block at all. The other tests catch a block
    // without a fixed part.
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        fixed == nullptr || fixedSize < sizeof(VS_FIXEDFILEINFO))
        return Fail(L"--version: " + path + L" has no version resource");
    const std::wstring version = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
                                 std::to_wstring(LOWORD(fixed->dwFileVersionLS));
    if (json) {
        OutJson({{"library", "TQBase"}, {"version", ToUtf8(version)}, {"path", ToUtf8(path)}});
        return 0;
    }
    OutLine(L"TQBase " + version + L" (" + path + L")");
    return 0;
}

}  // namespace cli
