// SPDX-License-Identifier: MIT
#include "NativeRegistry.h"

namespace native {

namespace {

using NtStatus = LONG;

// A counted name as the native calls take it: both lengths are byte counts and the buffer needs no
// terminating NUL, so a name may hold NULs anywhere.
struct CountedString
{
    USHORT length;
    USHORT maximumLength;
    const wchar_t* buffer;
};

// Passed to the native open and create calls: objectName is looked up relative to the key handle
// in rootDirectory.
struct ObjectAttributes
{
    ULONG length;
    HANDLE rootDirectory;
    const CountedString* objectName;
    ULONG attributes;
    void* securityDescriptor;
    void* securityQualityOfService;
};

constexpr ULONG kCaseInsensitive = 0x40;
constexpr ULONG kOpenLink = 0x100;
constexpr ULONG kKeyNameInformation = 3;

struct Api
{
    NtStatus(WINAPI* openKey)(HANDLE*, ACCESS_MASK, const ObjectAttributes*) = nullptr;
    NtStatus(WINAPI* createKey)(HANDLE*, ACCESS_MASK, const ObjectAttributes*, ULONG, const CountedString*, ULONG,
                                ULONG*) = nullptr;
    NtStatus(WINAPI* deleteKey)(HANDLE) = nullptr;
    NtStatus(WINAPI* setValueKey)(HANDLE, const CountedString*, ULONG, ULONG, const void*, ULONG) = nullptr;
    NtStatus(WINAPI* queryKey)(HANDLE, ULONG, void*, ULONG, ULONG*) = nullptr;
    ULONG(WINAPI* statusToError)(NtStatus) = nullptr;
};

template <typename Fn>
void Find(HMODULE module, const char* name, Fn& fn)
{
    fn = reinterpret_cast<Fn>(::GetProcAddress(module, name));
}

// The function-local static looks the entry points up in ntdll once, on first use, and every later
// call reuses them.
const Api& Native()
{
    static const Api api = [] {
        Api a;
        HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        Find(ntdll, "NtOpenKey", a.openKey);
        Find(ntdll, "NtCreateKey", a.createKey);
        Find(ntdll, "NtDeleteKey", a.deleteKey);
        Find(ntdll, "NtSetValueKey", a.setValueKey);
        Find(ntdll, "NtQueryKey", a.queryKey);
        Find(ntdll, "RtlNtStatusToDosError", a.statusToError);
        return a;
    }();
    return api;
}

// Zero is the native success status; every other status is translated by RtlNtStatusToDosError.
LONG ToWin32(NtStatus status)
{
    return status == 0 ? ERROR_SUCCESS : static_cast<LONG>(Native().statusToError(status));
}

// Both lengths are bytes without a terminator: a 5-character name gives 10 and 10. The result
// points into `name`, which must outlive it.
CountedString Counted(const std::wstring& name)
{
    USHORT bytes = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    return CountedString{bytes, bytes, name.data()};
}

constexpr DWORD kOptionCreateLink = 0x2;  // REG_OPTION_CREATE_LINK

}  // namespace

LONG Open(HKEY root, const CString& path, NativeKey& key, bool itself)
{
    return ::RegOpenKeyExW(root, path, itself ? REG_OPTION_OPEN_LINK : 0, KEY_ALL_ACCESS | kView, key.Receive());
}

LONG Create(HKEY root, const CString& path, NativeKey& key)
{
    return ::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS | kView, nullptr, key.Receive(), nullptr);
}

LONG CreateChild(HKEY parent, const std::wstring& name, NativeKey& child)
{
    CountedString counted = Counted(name);
    // kOpenLink opens an existing link named `name` as the link instead of its target;
    // kCaseInsensitive ignores letter case in the lookup.
    ObjectAttributes attributes{sizeof(ObjectAttributes), parent, &counted, kCaseInsensitive | kOpenLink, nullptr,
                                nullptr};
    HANDLE handle = nullptr;
    // Receive closes whatever `child` held before; the handle is stored whether or not the call
    // succeeded.
    LONG status = ToWin32(Native().createKey(&handle, KEY_ALL_ACCESS | kView, &attributes, 0, nullptr, 0, nullptr));
    *child.Receive() = static_cast<HKEY>(handle);
    return status;
}

LONG OpenChildItself(HKEY parent, const std::wstring& name, NativeKey& child, REGSAM access)
{
    CountedString counted = Counted(name);
    ObjectAttributes attributes{sizeof(ObjectAttributes), parent, &counted, kCaseInsensitive | kOpenLink, nullptr,
                                nullptr};
    HANDLE handle = nullptr;
    // Opened with `access` rather than full access, so a caller can ask for one right such as
    // WRITE_DAC.
    LONG status = ToWin32(Native().openKey(&handle, access, &attributes));
    *child.Receive() = static_cast<HKEY>(handle);
    return status;
}

LONG SetValue(HKEY key, const std::wstring& name, DWORD type, const void* data, DWORD bytes)
{
    CountedString counted = Counted(name);
    return ToWin32(Native().setValueKey(key, &counted, 0, type, data, bytes));
}

namespace {
LONG MakeLinkValue(HKEY link, const std::wstring& targetKernelName)
{
    // The target is stored without a terminating NUL: a 20-character kernel name takes 40 bytes.
    return SetValue(link, L"SymbolicLinkValue", REG_LINK, targetKernelName.data(),
                    static_cast<DWORD>(targetKernelName.size() * sizeof(wchar_t)));
}
}  // namespace

LONG CreateLinkChild(HKEY parent, const std::wstring& name, const std::wstring& targetKernelName, NativeKey& link)
{
    CountedString counted = Counted(name);
    ObjectAttributes attributes{sizeof(ObjectAttributes), parent, &counted, kCaseInsensitive | kOpenLink, nullptr,
                                nullptr};
    HANDLE handle = nullptr;
    // A link needs both KEY_CREATE_LINK access and the create-link option; when creation fails, no
    // link value is written.
    LONG status = ToWin32(Native().createKey(&handle, KEY_ALL_ACCESS | KEY_CREATE_LINK | kView, &attributes, 0,
                                             nullptr, kOptionCreateLink, nullptr));
    *link.Receive() = static_cast<HKEY>(handle);
    if (status != ERROR_SUCCESS)
        return status;
    return MakeLinkValue(link.Get(), targetKernelName);
}

LONG CreateLink(HKEY root, const CString& path, const CString& targetKernelName)
{
    NativeKey link;
    // Unlike CreateLinkChild, the name goes through a Win32 call, so it is cut at its first NUL.
    LONG status = ::RegCreateKeyExW(root, path, 0, nullptr, kOptionCreateLink, KEY_ALL_ACCESS | KEY_CREATE_LINK | kView,
                                    nullptr, link.Receive(), nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    return MakeLinkValue(link.Get(), std::wstring(targetKernelName.GetString(), targetKernelName.GetLength()));
}

std::wstring KernelName(HKEY key)
{
    // The answer is a byte count followed by the name without a terminator. A name that does not
    // fit in 4096 bytes gives a nonzero status and an empty result.
    std::vector<unsigned char> buffer(4096);
    ULONG returned = 0;
    if (Native().queryKey(key, kKeyNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &returned) != 0)
        return std::wstring();
    ULONG bytes = *reinterpret_cast<const ULONG*>(buffer.data());
    // For example, a leading count of 64 gives a 32-character name read from byte offset 4.
    return std::wstring(reinterpret_cast<const wchar_t*>(buffer.data() + sizeof(ULONG)), bytes / sizeof(wchar_t));
}

bool IsLink(HKEY key)
{
    DWORD type = REG_NONE;
    LONG status = ::RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr);
    // With no data buffer, success or ERROR_MORE_DATA both mean the value exists, so the type
    // alone decides.
    return (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) && type == REG_LINK;
}

LONG DeleteItself(HKEY key)
{
    return ToWin32(Native().deleteKey(key));
}

std::vector<std::wstring> SubKeyNames(HKEY key)
{
    std::vector<std::wstring> names;
    std::vector<wchar_t> name(1024);
    for (DWORD index = 0;; ++index) {
        // `capacity` goes in as the buffer size in characters and comes back as the name's length,
        // so a name that holds NULs keeps its full length. The loop ends at the first failure,
        // whether that is the end of the list or an error.
        DWORD capacity = static_cast<DWORD>(name.size());
        if (::RegEnumKeyExW(key, index, name.data(), &capacity, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), capacity);
    }
    return names;
}

std::vector<ValueEntry> Values(HKEY key)
{
    std::vector<ValueEntry> values;
    DWORD longestName = 0, largestData = 0;
    if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                           &largestData, nullptr, nullptr) != ERROR_SUCCESS)
        return values;
    // The longest value name is counted without its terminator, so both buffers get two spare
    // elements.
    std::vector<wchar_t> name(longestName + 2);
    std::vector<unsigned char> data(largestData + 2);
    for (DWORD index = 0;; ++index) {
        // Both sizes are reset on every pass because each call overwrites them.
        DWORD nameCapacity = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        ValueEntry entry;
        if (::RegEnumValueW(key, index, name.data(), &nameCapacity, nullptr, &entry.type, data.data(), &dataSize) !=
            ERROR_SUCCESS)
            break;
        entry.name.assign(name.data(), nameCapacity);
        entry.data.assign(data.begin(), data.begin() + dataSize);
        values.push_back(std::move(entry));
    }
    return values;
}

bool DeleteTreeItself(HKEY key)
{
    // The subkeys seen through a link would be its target's, so a link is deleted but never
    // descended into.
    if (!IsLink(key)) {
        for (const std::wstring& name : SubKeyNames(key)) {
            NativeKey child;
            // A child that cannot be opened is left in place. The result only tells whether `key`
            // itself was deleted.
            if (OpenChildItself(key, name, child) == ERROR_SUCCESS)
                DeleteTreeItself(child.Get());
        }
    }
    return DeleteItself(key) == ERROR_SUCCESS;
}

}  // namespace native
