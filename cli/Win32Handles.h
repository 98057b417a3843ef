// SPDX-License-Identifier: MIT
// Win32Handles.h - the command-line host's file and search handles, closed on every path.
#pragma once

#include <windows.h>

namespace cli {

// Owns a handle that `Release` closes; INVALID_HANDLE_VALUE owns nothing.
template <BOOL(WINAPI* Release)(HANDLE)>
class OwnedHandle
{
public:
    explicit OwnedHandle(HANDLE handle) : m_handle(handle) {}
    ~OwnedHandle() { Close(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return m_handle; }
    void Close()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            Release(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

using FileHandle = OwnedHandle<CloseHandle>;   // CreateFileW
using FindHandle = OwnedHandle<FindClose>;     // FindFirstFileW

}  // namespace cli
