// SPDX-License-Identifier: MIT
#include "RegistryValues.h"

#include "NativeView.h"
#include "RegKey.h"
#include "RegistryRules.h"

namespace {

// The getters read at most this many bytes of value data; a larger value fails.
constexpr DWORD kReadBytes = 10240;
// Capacity, in characters, of the first expansion of a REG_EXPAND_SZ text.
constexpr DWORD kExpandChars = 10240;

// One read of at most kReadBytes bytes, aligned for text and numbers.
struct ValueRead
{
    LONG status = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    DWORD size = 0;
    wchar_t data[kReadBytes / sizeof(wchar_t)] = {};

    const BYTE* Bytes() const { return reinterpret_cast<const BYTE*>(data); }
};

// Opens root\path for reading in the native view and reads one value; the key is closed
// at once. False when the key cannot be opened.
bool ReadValue(HKEY root, const wchar_t* path, const wchar_t* name, ValueRead& read)
{
    RegKey key;
    if (key.Open(root, path, tqreg::NativeViewAccess(KEY_READ)) != ERROR_SUCCESS)
        return false;
    read.size = kReadBytes;
    read.status = ::RegQueryValueExW(key.Get(), name, nullptr, &read.type,
                                     reinterpret_cast<BYTE*>(read.data), &read.size);
    return true;
}

// Expands the environment references of `source` completely: when the first destination
// is too small, again into one of the size the platform asked for (the environment may
// change in between, so a few times at most). A failing expansion leaves the text empty.
CString ExpandEnvironment(const CString& source)
{
    CString expanded;
    DWORD capacity = kExpandChars;
    for (int attempt = 0; attempt < 4; ++attempt) {
        wchar_t* buffer = expanded.GetBuffer(static_cast<int>(capacity));
        buffer[0] = L'\0';
        DWORD needed = ::ExpandEnvironmentStringsW(source, buffer, capacity);
        if (needed == 0) {
            expanded.ReleaseBuffer(0);
            return expanded;
        }
        if (needed <= capacity) {
            expanded.ReleaseBuffer(-1);
            return expanded;
        }
        expanded.ReleaseBuffer(0);
        capacity = needed;
    }
    return expanded;
}

// RegSetValueExW into root\path, created in the native view with KEY_WRITE. The create's
// status when the key cannot be had, else the write's.
unsigned long WriteValue(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type,
                         const BYTE* data, DWORD byteCount)
{
    RegKey key;
    LONG status = key.Create(root, path, tqreg::NativeViewAccess(KEY_WRITE));
    if (status != ERROR_SUCCESS)
        return static_cast<unsigned long>(status);
    return static_cast<unsigned long>(::RegSetValueExW(key.Get(), name, 0, type, data, byteCount));
}

}  // namespace

bool TQRegGetStringValueW(HKEY root, const wchar_t* path, const wchar_t* name, CString& text)
{
    ValueRead read;
    if (!ReadValue(root, path, name, read) || read.status != ERROR_SUCCESS) {
        text.Empty();
        return false;
    }
    if (read.type != REG_SZ && read.type != REG_EXPAND_SZ)
        return false;

    CString stored(read.data, static_cast<int>(tqreg::StoredTextLength(read.data, read.size)));
    text = read.type == REG_EXPAND_SZ ? ExpandEnvironment(stored) : stored;
    return true;
}

unsigned long TQRegSetStringValueW(HKEY root, const wchar_t* path, const wchar_t* name,
                                   const wchar_t* text)
{
    if (text == nullptr)
        text = L"";
    DWORD byteCount = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
    return WriteValue(root, path, name, REG_SZ, reinterpret_cast<const BYTE*>(text), byteCount);
}

bool TQRegGetDWORDValueW(HKEY root, wchar_t* path, wchar_t* name, unsigned long* value)
{
    if (value == nullptr)
        return false;
    *value = 0;
    ValueRead read;
    if (!ReadValue(root, path, name, read) || read.status != ERROR_SUCCESS || read.type != REG_DWORD)
        return false;
    // The read buffer starts zero-filled, so data shorter than four bytes gives its bytes
    // as the low bytes of the number.
    const BYTE* bytes = read.Bytes();
    *value = static_cast<unsigned long>(bytes[0]) | static_cast<unsigned long>(bytes[1]) << 8 |
             static_cast<unsigned long>(bytes[2]) << 16 | static_cast<unsigned long>(bytes[3]) << 24;
    return true;
}

unsigned long TQRegSetDWORDValueW(HKEY root, wchar_t* path, wchar_t* name, unsigned long value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                           static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    return WriteValue(root, path, name, REG_DWORD, bytes, sizeof(bytes));
}

bool TQRegGetBinValueW(HKEY root, wchar_t* path, wchar_t* name, unsigned char* buffer,
                       unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return false;
    RegKey key;
    if (key.Open(root, path, tqreg::NativeViewAccess(KEY_READ)) != ERROR_SUCCESS) {
        *size = 0;
        return false;
    }
    DWORD type = REG_NONE;
    DWORD length = *size;
    LONG status = ::RegQueryValueExW(key.Get(), name, nullptr, &type, buffer, &length);
    *size = length;
    return status == ERROR_SUCCESS && type == REG_BINARY;
}

unsigned long TQRegSetBinValueW(HKEY root, wchar_t* path, wchar_t* name, unsigned char* data,
                                int length)
{
    // A negative length read as an unsigned count would ask the platform to copy almost 4 GB
    // from the caller's buffer (under Wine that ends the whole process): refused up front,
    // before any key is created.
    if (length < 0)
        return ERROR_INVALID_PARAMETER;
    return WriteValue(root, path, name, REG_BINARY, data, static_cast<DWORD>(length));
}

bool TQRegKeyExistW(HKEY root, wchar_t* path)
{
    RegKey key;
    return key.Open(root, path, tqreg::NativeViewAccess(KEY_READ)) == ERROR_SUCCESS;
}

unsigned long TQRegDeleteValueW(HKEY root, const wchar_t* path, const wchar_t* name)
{
    RegKey key;
    LONG status = key.Open(root, path, tqreg::NativeViewAccess(KEY_ALL_ACCESS));
    if (status != ERROR_SUCCESS)
        return static_cast<unsigned long>(status);
    return static_cast<unsigned long>(::RegDeleteValueW(key.Get(), name));
}
