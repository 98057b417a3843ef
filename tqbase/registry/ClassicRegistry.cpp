// SPDX-License-Identifier: MIT
#include "ClassicRegistry.h"

#include "RegKey.h"
#include "RegistryRules.h"

#include <memory>
#include <new>

namespace {

// The same access opens the parent and creates the item in RegCreateItem.
constexpr REGSAM kCreateItemAccess = KEY_READ | KEY_WRITE;  // 0x2001F

// Creates or opens root\path with full access and writes one value. 6 when there is no
// key to write to; else the write's status.
int WriteClassicValue(HKEY root, const CString& path, const CString& name, DWORD type,
                      const BYTE* data, DWORD byteCount)
{
    RegKey key;
    // Create's own status is dropped: only whether a key came back decides, so any failure to
    // create or open reports ERROR_INVALID_HANDLE.
    key.Create(root, path, KEY_ALL_ACCESS);
    if (!key)
        return ERROR_INVALID_HANDLE;
    return static_cast<int>(::RegSetValueExW(key.Get(), name, 0, type, data, byteCount));
}

}  // namespace

int SetRegStringValue(HKEY root, CString path, CString name, CString text)
{
    // The terminator is counted in bytes: "abc" gives (3 + 1) * 2 = 8.
    DWORD byteCount = static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t));
    return WriteClassicValue(root, path, name, REG_SZ,
                             reinterpret_cast<const BYTE*>(text.GetString()), byteCount);
}

int SetRegIntValue(HKEY root, CString path, CString name, int value)
{
    // Low byte first, the layout REG_DWORD stores: -2 is 0xFFFFFFFE and becomes FE FF FF FF.
    auto bits = static_cast<unsigned int>(value);
    const BYTE bytes[4] = {static_cast<BYTE>(bits), static_cast<BYTE>(bits >> 8),
                           static_cast<BYTE>(bits >> 16), static_cast<BYTE>(bits >> 24)};
    return WriteClassicValue(root, path, name, REG_DWORD, bytes, sizeof(bytes));
}

int GetRegIntValue(HKEY root, CString path, CString name, int& value)
{
    if (root == nullptr)
        return 0;
    RegKey key;
    if (key.Open(root, path, KEY_READ) != ERROR_SUCCESS)
        return 0;
    // Whatever the type: data of up to four bytes fills the number from its low byte.
    BYTE bytes[4] = {};
    // Data longer than four bytes make the query fail, so 0 is returned and value is left as it
    // was.
    DWORD size = sizeof(bytes);
    if (::RegQueryValueExW(key.Get(), name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS)
        return 0;
    // Bytes the query did not write stay zero: two bytes 34 12 give 0x1234.
    value = static_cast<int>(static_cast<unsigned int>(bytes[0]) |
                             static_cast<unsigned int>(bytes[1]) << 8 |
                             static_cast<unsigned int>(bytes[2]) << 16 |
                             static_cast<unsigned int>(bytes[3]) << 24);
    return 1;
}

int GetRegStringValue(HKEY root, CString path, CString name, CString& text)
{
    text.Empty();
    RegKey key;
    if (key.Open(root, path, KEY_READ) != ERROR_SUCCESS)
        return 0;
    DWORD size = 0;
    // With no buffer this query only reports the data's size in bytes.
    if (::RegQueryValueExW(key.Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return 0;
    if (size == 0)
        return 1;

    // Sized from the value, in whole characters; the type is not looked at.
    std::size_t chars = (static_cast<std::size_t>(size) + 1) / sizeof(wchar_t);
    // Odd sizes round up, so 7 bytes give 4 characters, and the buffer starts zeroed.
    std::unique_ptr<wchar_t[]> data(new (std::nothrow) wchar_t[chars]());
    if (!data)
        return 0;
    DWORD read = size;
    // If the value grew since it was sized, this query fails and 0 is returned.
    if (::RegQueryValueExW(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.get()),
                           &read) != ERROR_SUCCESS)
        return 0;
    // Only the bytes actually read count: 7 bytes allow 3 characters, fewer if a null comes first.
    text = CString(data.get(), static_cast<int>(tqreg::StoredTextLength(data.get(), read)));
    return 1;
}

int RegCreateItem(HKEY root, CString parent, CString item)
{
    RegKey parentKey;
    LONG status = parentKey.Open(root, parent, kCreateItemAccess);
    if (status != ERROR_SUCCESS)
        return static_cast<int>(status);
    RegKey itemKey;
    // Its status is not kept; Close() then answers 0 when the item key was obtained and
    // ERROR_INVALID_HANDLE when it was not.
    itemKey.Create(parentKey.Get(), item, kCreateItemAccess);
    parentKey.Close();
    return static_cast<int>(itemKey.Close());
}

int TQRegDeleteKey(HKEY root, CString path, CString name)
{
    RegKey key;
    if (key.Open(root, path, KEY_WRITE) != ERROR_SUCCESS)
        return TQREGDELETEKEY_KEY_NOT_OPENED;
    if (::RegDeleteValueW(key.Get(), name) != ERROR_SUCCESS)
        return TQREGDELETEKEY_REFUSED;
    return TQREGDELETEKEY_DELETED;
}
