// SPDX-License-Identifier: MIT
#include "RegistryLocation.h"

namespace {
struct RootName
{
    const wchar_t* shortName;
    const wchar_t* longName;
    HKEY root;
};
// Each root matches by its short or long name in any letter case, but a match always stores the
// short name, so Text() gives "HKCU\Software" even for text that said
// "hkey_current_user\Software".
const RootName kRoots[] = {
    {L"HKCU", L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {L"HKLM", L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {L"HKCR", L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {L"HKU", L"HKEY_USERS", HKEY_USERS},
    {L"HKCC", L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};
}  // namespace

RegistryLocation RegistryLocation::Parent() const
{
    RegistryLocation parent = *this;
    int slash = path.ReverseFind(L'\\');
    // Only the last backslash counts: "Software\Wine" gives "Software", and a path with no
    // backslash, such as "Software", gives the empty path, which is the root itself.
    parent.path = slash < 0 ? CString() : path.Left(slash);
    return parent;
}

RegistryLocation RegistryLocation::Child(const CString& name) const
{
    RegistryLocation child = *this;
    child.path = path.IsEmpty() ? name : path + L"\\" + name;
    return child;
}

bool ParseRegistryLocation(const CString& text, RegistryLocation& location)
{
    CString rest = text;
    rest.Trim();
    // Trailing backslashes go first, so "HKCU\" is the root with an empty path and not a path
    // ending in a separator.
    rest.TrimRight(L'\\');
    int slash = rest.Find(L'\\');
    CString rootText = slash < 0 ? rest : rest.Left(slash);
    for (const RootName& root : kRoots) {
        if (rootText.CompareNoCase(root.shortName) == 0 || rootText.CompareNoCase(root.longName) == 0) {
            location.root = root.root;
            location.rootName = root.shortName;
            location.path = slash < 0 ? CString() : rest.Mid(slash + 1);
            return true;
        }
    }
    return false;
}
