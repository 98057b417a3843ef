// SPDX-License-Identifier: MIT
#include "RegistryTree.h"

#include "CountedKeys.h"
#include "NativeView.h"
#include "RegKey.h"

#include <cwchar>
#include <memory>
#include <new>
#include <vector>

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

// Empties and deletes one open key, depth first. Each subkey is opened by the name that
// enumeration returned, with its full length (a name may hold NUL characters), relative to
// its parent's handle and without following links: a registry link is deleted as the link
// key itself and its target is never entered, so nothing outside the named tree is reached
// and a link back to an ancestor cannot make the walk loop.
//
// The keys being walked are kept on a stack on the heap, one open handle per level, and
// one name buffer serves every level (a name is used at once to open its key), so no depth
// of keys can exhaust the caller's stack: Wine accepts chains far deeper than the 512
// levels Windows allows.
unsigned long DeleteOpenTree(HKEY named, REGSAM access)
{
    std::unique_ptr<wchar_t[]> name(new (std::nothrow) wchar_t[kNameChars]);
    if (!name)
        return ERROR_NOT_ENOUGH_MEMORY;
    // Below the named key (whose handle the caller keeps), the walk owns each key it opens.
    std::vector<RegKey> opened;
    for (;;) {
        HKEY key = opened.empty() ? named : opened.back().Get();
        LONG status = ERROR_NO_MORE_ITEMS;
        if (!tqreg::IsLinkKey(key)) {
            // Always index 0: each deleted subkey moves the next one up.
            DWORD capacity = kNameChars;
            status = ::RegEnumKeyExW(key, 0, name.get(), &capacity, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_SUCCESS) {
                RegKey subKey;
                status = tqreg::OpenSubKeyItself(key, name.get(), capacity, access, subKey.Receive());
                if (status != ERROR_SUCCESS)
                    return static_cast<unsigned long>(status);
                try {
                    opened.push_back(std::move(subKey));
                } catch (const std::bad_alloc&) {
                    return ERROR_NOT_ENOUGH_MEMORY;
                }
                continue;
            }
        }
        if (status != ERROR_NO_MORE_ITEMS)
            return static_cast<unsigned long>(status);
        // Empty (or a link): deleted through the handle, the key that was opened, in the
        // view it was opened in, and for a link the link itself.
        status = tqreg::DeleteOpenKey(key);
        if (status != ERROR_SUCCESS || opened.empty())
            return static_cast<unsigned long>(status);
        opened.pop_back();
    }
}

unsigned long DeleteTree(HKEY root, const wchar_t* path)
{
    REGSAM access = tqreg::NativeViewAccess(KEY_ALL_ACCESS);
    // The key named last is opened as itself when it is a link; links on the way to it are
    // part of how the caller named it and are followed.
    RegKey key;
    LONG status = ::RegOpenKeyExW(root, path, REG_OPTION_OPEN_LINK, access, key.Receive());
    if (status != ERROR_SUCCESS)
        return static_cast<unsigned long>(status);
    return DeleteOpenTree(key.Get(), access);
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
    // Names compare by their full length: a listed name that holds a NUL ("\0hidden") is
    // neither the default value nor any shorter name.
    // A null name asks for the default value, as the empty name does.
    const wchar_t* asked = name != nullptr ? name : L"";
    const int length = static_cast<int>(wcslen(asked));
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (names[i].GetLength() == length && wmemcmp(names[i].GetString(), asked, length) == 0)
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
        // Only the name of length 0 is the default value; a name that starts with NUL is
        // another value, deleted by its full name (a C string would name the default).
        if (!withDefault && names[i].IsEmpty())
            continue;
        tqreg::DeleteValueByCountedName(key.Get(), names[i].GetString(),
                                        static_cast<std::size_t>(names[i].GetLength()));
    }
    return true;
}

unsigned long TQRegDeleteTreeW(HKEY root, CString& path)
{
    return DeleteTree(root, path);
}
