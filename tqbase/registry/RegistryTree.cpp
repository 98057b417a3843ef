#include "RegistryTree.h"

#include "KeyDeletion.h"
#include "NativeView.h"
#include "RegKey.h"

#include <memory>
#include <new>

namespace {

// Capacity of every enumeration step, in characters, terminator included.
constexpr DWORD kNameChars = 1024;

enum class Listing { SubKeys, Values };

bool ListNames(HKEY root, const wchar_t* path, CStringArray& names, Listing what)
{
    names.RemoveAll();
    RegKey key;
    if (key.Open(root, path, tqreg::NativeViewAccess(KEY_READ)) != ERROR_SUCCESS)
        return false;
    wchar_t name[kNameChars];
    for (DWORD index = 0;; ++index) {
        DWORD capacity = kNameChars;
        LONG status = what == Listing::SubKeys
            ? ::RegEnumKeyExW(key.Get(), index, name, &capacity, nullptr, nullptr, nullptr, nullptr)
            : ::RegEnumValueW(key.Get(), index, name, &capacity, nullptr, nullptr, nullptr, nullptr);
        // No more items, a name too long for the buffer, or any other error: the listing
        // ends here with what it has.
        if (status != ERROR_SUCCESS)
            break;
        names.Add(CString(name, static_cast<int>(capacity)));
    }
    return true;
}

// One level of tree deletion. Each level asks for the view afresh and keeps its open key
// and its name buffer; the buffer lives on the heap, so the deepest tree the registry
// allows (512 levels) needs only a small frame per level on the caller's stack.
unsigned long DeleteTree(HKEY root, const wchar_t* path)
{
    bool nativeView = IsWow64() != 0;
    REGSAM access = static_cast<REGSAM>(tqreg::AccessInView(KEY_ALL_ACCESS, nativeView));

    RegKey key;
    LONG status = key.Open(root, path, access);
    if (status != ERROR_SUCCESS)
        return static_cast<unsigned long>(status);

    std::unique_ptr<wchar_t[]> name(new (std::nothrow) wchar_t[kNameChars]);
    if (!name)
        return ERROR_NOT_ENOUGH_MEMORY;
    for (;;) {
        // Always index 0: each deleted subkey moves the next one up.
        DWORD capacity = kNameChars;
        status = ::RegEnumKeyExW(key.Get(), 0, name.get(), &capacity, nullptr, nullptr, nullptr,
                                 nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            return static_cast<unsigned long>(status);
        unsigned long subStatus = DeleteTree(key.Get(), name.get());
        if (subStatus != ERROR_SUCCESS)
            return subStatus;
    }
    name.reset();
    key.Close();

    return tqreg::DeleteKeyInView(root, path, nativeView,
                                  nativeView ? tqreg::DeleteKeyExEntryPoint() : nullptr);
}

}  // namespace

bool TQRegGetSubKeysW(HKEY root, wchar_t* path, CStringArray& names)
{
    return ListNames(root, path, names, Listing::SubKeys);
}

bool TQRegGetValuesW(HKEY root, wchar_t* path, CStringArray& names)
{
    return ListNames(root, path, names, Listing::Values);
}

bool TQRegValueExistW(HKEY root, wchar_t* path, wchar_t* name)
{
    CStringArray names;
    TQRegGetValuesW(root, path, names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (names[i].Compare(name) == 0)
            return true;
    }
    return false;
}

bool TQRegGetKeyValueCountW(HKEY root, wchar_t* path)
{
    RegKey key;
    if (key.Open(root, path, tqreg::NativeViewAccess(KEY_READ)) != ERROR_SUCCESS)
        return false;
    DWORD valueCount = 0;
    if (::RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &valueCount, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        valueCount = 0;
    return valueCount != 0;
}

bool TQRegClearValuesW(HKEY root, wchar_t* path, bool withDefault)
{
    RegKey key;
    if (key.Open(root, path, tqreg::NativeViewAccess(KEY_ALL_ACCESS)) != ERROR_SUCCESS)
        return false;
    // All names first: deleting while enumerating would shift the indices.
    CStringArray names;
    TQRegGetValuesW(root, path, names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (!withDefault && names[i].IsEmpty())
            continue;
        ::RegDeleteValueW(key.Get(), names[i]);
    }
    return true;
}

unsigned long TQRegDeleteTreeW(HKEY root, CString& path)
{
    return DeleteTree(root, path);
}
