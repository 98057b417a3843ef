// SPDX-License-Identifier: MIT
// The native key API for registry tests: what the Win32 calls cannot make or reach.
//
// - Names holding NUL characters (leading, inner, trailing): the Win32 calls take C
//   strings and cut such a name at its first NUL; the native calls take counted names.
// - Registry links: a key made with REG_OPTION_CREATE_LINK whose REG_LINK value
//   "SymbolicLinkValue" holds the kernel name of its target; every plain open follows it.
//   OpenItself opens a link as the link key, and DeleteItself deletes the key behind a
//   handle, so a link goes without its target.
//
// Keys opened here are real handles (never predefined roots) and are the caller's to close
// (NativeKey does it).
#pragma once

#include <afx.h>

#include <string>
#include <vector>

namespace native {

// An open key, closed when it goes out of scope.
class NativeKey
{
public:
    NativeKey() = default;
    explicit NativeKey(HKEY key) : m_key(key) {}
    ~NativeKey() { Reset(); }
    NativeKey(NativeKey&& other) noexcept : m_key(other.m_key) { other.m_key = nullptr; }
    NativeKey& operator=(NativeKey&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_key = other.m_key;
            other.m_key = nullptr;
        }
        return *this;
    }
    NativeKey(const NativeKey&) = delete;
    NativeKey& operator=(const NativeKey&) = delete;

    HKEY Get() const { return m_key; }
    HKEY* Receive()
    {
        Reset();
        return &m_key;
    }
    explicit operator bool() const { return m_key != nullptr; }
    void Reset()
    {
        if (m_key != nullptr)
            ::RegCloseKey(m_key);
        m_key = nullptr;
    }

private:
    HKEY m_key = nullptr;
};

constexpr REGSAM kView = KEY_WOW64_64KEY;

// root\path opened (or created) with full access in the 64-bit view, following links on
// the way as usual; the last key opened as itself when `itself`.
LONG Open(HKEY root, const CString& path, NativeKey& key, bool itself = false);
LONG Create(HKEY root, const CString& path, NativeKey& key);

// The subkey `name` (counted: NULs allowed) of an open key: created, or opened as itself.
LONG CreateChild(HKEY parent, const std::wstring& name, NativeKey& child);
LONG OpenChildItself(HKEY parent, const std::wstring& name, NativeKey& child,
                     REGSAM access = KEY_ALL_ACCESS | kView);

// A value by counted name.
LONG SetValue(HKEY key, const std::wstring& name, DWORD type, const void* data, DWORD bytes);

// Makes `name` below `parent` a link to the key of that kernel name (which need not exist:
// a dangling link). `link` receives the link key itself.
LONG CreateLinkChild(HKEY parent, const std::wstring& name, const std::wstring& targetKernelName, NativeKey& link);
// Makes root\path a link to root\targetPath (which need not exist: a dangling link).
LONG CreateLink(HKEY root, const CString& path, const CString& targetKernelName);

// The kernel name of an open key ("\REGISTRY\USER\S-1-...\Software\..."); empty on error.
std::wstring KernelName(HKEY key);

// Whether a key opened as itself is a link.
bool IsLink(HKEY key);

// Deletes the key behind the handle (a link as itself); it must have no subkeys.
LONG DeleteItself(HKEY key);

// Subkey and value names of an open key with their full lengths, and each value's type and
// bytes (read by enumeration, so NUL names need no lookup by name).
std::vector<std::wstring> SubKeyNames(HKEY key);
struct ValueEntry
{
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<unsigned char> data;
};
std::vector<ValueEntry> Values(HKEY key);

// Deletes everything below an open key and the key itself, depth first, never following a
// link (links go as themselves). Whether all of it is gone.
bool DeleteTreeItself(HKEY key);

}  // namespace native
