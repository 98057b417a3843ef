#include "RegistrySandbox.h"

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
void Unlock(HKEY root, const wchar_t* path, REGSAM view)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, WRITE_DAC | view, &key) != ERROR_SUCCESS)
        return;
    SECURITY_DESCRIPTOR sd;
    ::InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    ::SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);  // no DACL: everyone may
    ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
    ::RegCloseKey(key);
}

// Depth first, with the name buffer on the heap so a 512-level chain fits any stack.
LONG DeleteBelow(HKEY root, const wchar_t* path, REGSAM view)
{
    HKEY key = nullptr;
    LONG status = ::RegOpenKeyExW(root, path, 0, KEY_ALL_ACCESS | view, &key);
    if (status == ERROR_ACCESS_DENIED) {
        Unlock(root, path, view);
        status = ::RegOpenKeyExW(root, path, 0, KEY_ALL_ACCESS | view, &key);
    }
    if (status != ERROR_SUCCESS)
        return status;
    std::unique_ptr<wchar_t[]> name(new wchar_t[1024]);
    DWORD index = 0;
    for (;;) {
        DWORD capacity = 1024;
        status = ::RegEnumKeyExW(key, index, name.get(), &capacity, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS)
            break;
        if (DeleteBelow(key, name.get(), view) != ERROR_SUCCESS)
            ++index;  // keep going with the others; the final deletion will report it
    }
    ::RegCloseKey(key);
    status = ::RegDeleteKeyExW(root, path, view, 0);
    if (status == ERROR_ACCESS_DENIED) {
        Unlock(root, path, view);
        status = ::RegDeleteKeyExW(root, path, view, 0);
    }
    return status;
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
    DeleteBelow(root, path, view);
    return !KeyExists(root, path, view);
}
