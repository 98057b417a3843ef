// SPDX-License-Identifier: MIT
// Owns a handle of the service control manager (the manager itself or one service) and
// closes it when it goes out of scope.
#pragma once

#include <windows.h>

namespace tqbase {

class ServiceHandle
{
public:
    explicit ServiceHandle(SC_HANDLE handle) : m_handle(handle) {}
    ~ServiceHandle()
    {
        if (m_handle != nullptr)
            CloseServiceHandle(m_handle);
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;

    explicit operator bool() const { return m_handle != nullptr; }
    SC_HANDLE Get() const { return m_handle; }

private:
    SC_HANDLE m_handle;
};

}  // namespace tqbase
