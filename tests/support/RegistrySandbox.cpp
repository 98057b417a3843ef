// SPDX-License-Identifier: MIT
#include "RegistrySandbox.h"

#include "NativeRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr wchar_t kPrefix[] = L"TQBaseTest-";

bool InsideSandbox(const CString& path)
{
    // "Software\TQBaseTest-..." in any letter case, with a name after the prefix.
    int slash = path.Find(L'\\');
    if (slash < 0 || path.Left(slash).CompareNoCase(L"Software") != 0)
        return false;
    CString rest = path.Mid(slash + 1);
    int prefixLength = static_cast<int>(wcslen(kPrefix));
    return rest.GetLength() > prefixLength && rest.Left(prefixLength).CompareNoCase(kPrefix) == 0;
}

// Gives everyone full access to a key that a test locked, so it can be deleted.
void Unlock(HKEY key)
{
    SECURITY_DESCRIPTOR sd;
    ::InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    ::SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);  // no DACL: everyone may
    ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
}

// Opens a subkey by its full name (NULs allowed) as itself, unlocking it when a test locked
// it.
LONG OpenChild(HKEY parent, const std::wstring& name, REGSAM view, native::NativeKey& child)
{
    LONG status = native::OpenChildItself(parent, name, child, KEY_ALL_ACCESS | view);
    if (status != ERROR_ACCESS_DENIED)
        return status;
    native::NativeKey locked;
    if (native::OpenChildItself(parent, name, locked, WRITE_DAC | view) == ERROR_SUCCESS)
        Unlock(locked.Get());
    return native::OpenChildItself(parent, name, child, KEY_ALL_ACCESS | view);
}

// Depth first, every key opened by its full name and as itself: a link that a test left
// goes as the link, its target stays, and a name holding a NUL is not mistaken for
// another key. A key that cannot go is skipped; the final check reports it.
void DeleteBelow(HKEY key, REGSAM view)
{
    if (native::IsLink(key))
        return;
    for (const std::wstring& name : native::SubKeyNames(key)) {
        native::NativeKey child;
        if (OpenChild(key, name, view, child) != ERROR_SUCCESS)
            continue;
        DeleteBelow(child.Get(), view);
        native::DeleteItself(child.Get());
    }
}

std::string Narrow(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

bool KeyExists(HKEY root, const wchar_t* path, REGSAM view)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

}  // namespace

RegistrySandbox::RegistrySandbox()
{
    static LONG counter = 0;
    m_name.Format(L"%s%08lX-%08lX-%ld", kPrefix, ::GetCurrentProcessId(), ::GetTickCount(),
                  ::InterlockedIncrement(&counter));
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        CString path = root == HKEY_CURRENT_USER ? UserPath() : MachinePath();
        HKEY key = nullptr;
        LONG status = ::RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key, nullptr);
        EXPECT_EQ(ERROR_SUCCESS, status) << "cannot create the sandbox key " << Narrow(path);
        if (key != nullptr)
            ::RegCloseKey(key);
    }
}

RegistrySandbox::~RegistrySandbox()
{
    EXPECT_TRUE(RemoveTree(HKEY_CURRENT_USER, UserPath(), KEY_WOW64_64KEY));
    EXPECT_TRUE(RemoveTree(HKEY_LOCAL_MACHINE, MachinePath(), KEY_WOW64_64KEY));
    EXPECT_TRUE(RemoveTree(HKEY_LOCAL_MACHINE, MachinePath(), KEY_WOW64_32KEY));
}

CString RegistrySandbox::UserPath(const wchar_t* sub) const
{
    CString path = L"Software\\" + m_name;
    if (sub != nullptr && *sub != L'\0')
        path += CString(L"\\") + sub;
    return path;
}

CString RegistrySandbox::MachinePath(const wchar_t* sub) const
{
    CString path = L"SOFTWARE\\" + m_name;
    if (sub != nullptr && *sub != L'\0')
        path += CString(L"\\") + sub;
    return path;
}

bool RegistrySandbox::RemoveTree(HKEY root, const CString& path, REGSAM view)
{
    if (!InsideSandbox(path))
        return false;
    if (!KeyExists(root, path, view))
        return true;
    native::NativeKey key;
    LONG status = ::RegOpenKeyExW(root, path, REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS | view, key.Receive());
    if (status == ERROR_ACCESS_DENIED) {
        native::NativeKey locked;
        if (::RegOpenKeyExW(root, path, REG_OPTION_OPEN_LINK, WRITE_DAC | view, locked.Receive()) == ERROR_SUCCESS)
            Unlock(locked.Get());
        status = ::RegOpenKeyExW(root, path, REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS | view, key.Receive());
    }
    if (status == ERROR_SUCCESS) {
        DeleteBelow(key.Get(), view);
        native::DeleteItself(key.Get());
    }
    return !KeyExists(root, path, view);
}
