// SPDX-License-Identifier: MIT
// A handle the library opened, closed on every path. Holds nothing when given
// INVALID_HANDLE_VALUE (a failed CreateFileW) or null (a failed CreateFileMappingW).
#pragma once

#include <windows.h>

namespace tqbase {

class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (IsValid())
            CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

}  // namespace tqbase
