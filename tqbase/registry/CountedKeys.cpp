// SPDX-License-Identifier: MIT
#include "CountedKeys.h"

namespace tqreg {

namespace {

using NtStatus = LONG;

// Laid out as the native counted string: the name need not end in a null, so NUL characters inside
// it are part of the name.
struct CountedString
{
    USHORT length;         // in bytes
    USHORT maximumLength;  // in bytes
    const wchar_t* buffer;
};

// Laid out as the native object attributes; length holds the structure's own size.
struct ObjectAttributes
{
    ULONG length;
    HANDLE rootDirectory;
    CountedString* objectName;
    ULONG attributes;
    void* securityDescriptor;
    void* securityQualityOfService;
};

constexpr ULONG kCaseInsensitive = 0x40;  // OBJ_CASE_INSENSITIVE
constexpr ULONG kOpenLink = 0x100;        // OBJ_OPENLINK: a link opens as itself
// Names longer than a counted string can carry (32,767 characters) cannot be addressed.
constexpr std::size_t kLongestCountedName = 0x7FFF;

using NtOpenKeyFn = NtStatus(WINAPI*)(HANDLE* key, ACCESS_MASK access, const ObjectAttributes* attributes);
using NtDeleteKeyFn = NtStatus(WINAPI*)(HANDLE key);
using NtDeleteValueKeyFn = NtStatus(WINAPI*)(HANDLE key, const CountedString* name);
using StatusToErrorFn = ULONG(WINAPI*)(NtStatus status);

struct NativeKeyApi
{
    NtOpenKeyFn openKey = nullptr;
    NtDeleteKeyFn deleteKey = nullptr;
    NtDeleteValueKeyFn deleteValueKey = nullptr;
    StatusToErrorFn statusToError = nullptr;
};

const NativeKeyApi& Api()
{
    // Looked up once, at first need; threads that arrive meanwhile wait for the lookup.
    static const NativeKeyApi api = [] {
        NativeKeyApi found;
        HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        // Without the module every entry point stays null and each call answers its fallback; each
        // lookup below can also fail on its own.
        if (ntdll == nullptr)
            return found;
        found.openKey = reinterpret_cast<NtOpenKeyFn>(::GetProcAddress(ntdll, "NtOpenKey"));
        found.deleteKey = reinterpret_cast<NtDeleteKeyFn>(::GetProcAddress(ntdll, "NtDeleteKey"));
        found.deleteValueKey = reinterpret_cast<NtDeleteValueKeyFn>(::GetProcAddress(ntdll, "NtDeleteValueKey"));
        found.statusToError = reinterpret_cast<StatusToErrorFn>(::GetProcAddress(ntdll, "RtlNtStatusToDosError"));
        return found;
    }();
    return api;
}

LONG ToWin32(NtStatus status)
{
    // Only status 0 is success; any other, informational ones included, goes through the
    // converter, or becomes ERROR_GEN_FAILURE (31) without it.
    if (status == 0)
        return ERROR_SUCCESS;
    if (Api().statusToError == nullptr)
        return ERROR_GEN_FAILURE;
    return static_cast<LONG>(Api().statusToError(status));
}

CountedString Counted(const wchar_t* name, std::size_t length)
{
    // The callers' length check keeps this cast exact: 0x7FFF characters are 0xFFFE bytes, while
    // 0x8000 would wrap to 0; the maximum equals the length because the buffer is only read.
    USHORT bytes = static_cast<USHORT>(length * sizeof(wchar_t));
    return CountedString{bytes, bytes, name};
}

}  // namespace

LONG OpenSubKeyItself(HKEY parent, const wchar_t* name, std::size_t length, REGSAM access, HKEY* key)
{
    *key = nullptr;
    // *key was cleared above, so even this early return leaves the caller a null key.
    if (Api().openKey == nullptr)
        return ERROR_CALL_NOT_IMPLEMENTED;
    if (length > kLongestCountedName)
        return ERROR_INVALID_PARAMETER;
    CountedString counted = Counted(name, length);
    // Relative to parent, matched case-insensitively, and opening a link as the link key rather
    // than its target.
    ObjectAttributes attributes{sizeof(ObjectAttributes), parent, &counted, kCaseInsensitive | kOpenLink,
                                nullptr, nullptr};
    HANDLE opened = nullptr;
    LONG status = ToWin32(Api().openKey(&opened, access, &attributes));
    if (status == ERROR_SUCCESS)
        *key = static_cast<HKEY>(opened);
    return status;
}

bool IsLinkKey(HKEY key)
{
    DWORD type = REG_NONE;
    // Only the type is asked for, with no data buffer; a missing value or a value of any other
    // type means no link.
    LONG status = ::RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr);
    return (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) && type == REG_LINK;
}

LONG DeleteOpenKey(HKEY key)
{
    if (Api().deleteKey == nullptr)
        return ERROR_CALL_NOT_IMPLEMENTED;
    return ToWin32(Api().deleteKey(key));
}

LONG DeleteValueByCountedName(HKEY key, const wchar_t* name, std::size_t length)
{
    if (Api().deleteValueKey == nullptr)
        return ERROR_CALL_NOT_IMPLEMENTED;
    // Same limit as for opening, checked before the cast in Counted can wrap.
    if (length > kLongestCountedName)
        return ERROR_INVALID_PARAMETER;
    CountedString counted = Counted(name, length);
    return ToWin32(Api().deleteValueKey(key, &counted));
}

}  // namespace tqreg
