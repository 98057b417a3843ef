// SPDX-License-Identifier: MIT
// RegKey: owns one open registry key and closes it when it goes out of scope. Movable, so
// a walk can keep the keys of the levels it is in on a stack of its own.
//
// Every key that the registry functions open or create goes into a RegKey, so it is closed
// on every path. A caller's root key is never put into one: the library does not own it.
// Close() hands back RegCloseKey's status for the few callers that report it (the classic
// helpers); a RegKey that holds nothing closes to ERROR_INVALID_HANDLE, as RegCloseKey
// answers for a null key.
#pragma once

#include <windows.h>

class RegKey
{
public:
    RegKey() = default;
    ~RegKey() { Close(); }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    RegKey(RegKey&& other) noexcept : m_key(other.m_key) { other.m_key = nullptr; }
    RegKey& operator=(RegKey&& other) noexcept
    {
        if (this != &other) {
            Close();
            m_key = other.m_key;
            other.m_key = nullptr;
        }
        return *this;
    }

    HKEY Get() const { return m_key; }
    explicit operator bool() const { return m_key != nullptr; }

    // Where the platform stores a newly opened key; whatever was held is closed first.
    HKEY* Receive()
    {
        Close();
        return &m_key;
    }

    LONG Close()
    {
        if (m_key == nullptr)
            return ERROR_INVALID_HANDLE;
        LONG status = ::RegCloseKey(m_key);
        m_key = nullptr;
        return status;
    }

    // RegOpenKeyExW (options 0) into this key; the platform's status.
    LONG Open(HKEY root, const wchar_t* path, REGSAM access)
    {
        return ::RegOpenKeyExW(root, path, 0, access, Receive());
    }

    // RegCreateKeyExW with no class, options 0 (non-volatile), no security attributes and
    // no disposition: creates the key and every missing key above it, or opens it.
    LONG Create(HKEY root, const wchar_t* path, REGSAM access)
    {
        return ::RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                 Receive(), nullptr);
    }

private:
    HKEY m_key = nullptr;
};
