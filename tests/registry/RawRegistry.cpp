// SPDX-License-Identifier: MIT
#include "RawRegistry.h"

namespace raw {

namespace {
// Owns at most one open key and closes it on destruction, so each helper closes its key on every
// return path.
class Key
{
public:
    ~Key()
    {
        if (key != nullptr)
            ::RegCloseKey(key);
    }
    HKEY key = nullptr;
};
}  // namespace

// RegCreateKeyExW also creates missing intermediate keys. The handle is closed on return, and only
// the status is reported.
LONG CreateKey(HKEY root, const CString& path, REGSAM view)
{
    Key k;
    return ::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &k.key,
                             nullptr);
}

bool KeyExists(HKEY root, const CString& path, REGSAM view)
{
    Key k;
    // A key that exists but refuses read access counts as missing here.
    return ::RegOpenKeyExW(root, path, 0, KEY_READ | view, &k.key) == ERROR_SUCCESS;
}

LONG SetValue(HKEY root, const CString& path, const wchar_t* name, DWORD type, const void* data,
              DWORD byteCount, REGSAM view)
{
    Key k;
    // Because this creates the key first, fixtures need no separate CreateKey before writing a
    // value.
    LONG status = ::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr,
                                    &k.key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    return ::RegSetValueExW(k.key, name, 0, type, static_cast<const BYTE*>(data), byteCount);
}

LONG SetText(HKEY root, const CString& path, const wchar_t* name, const std::wstring& text,
             DWORD type, REGSAM view)
{
    // Stores the terminator too: for example, "ab" is written as 3 units, which is 6 bytes.
    return SetValue(root, path, name, type, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)), view);
}

LONG SetDword(HKEY root, const CString& path, const wchar_t* name, DWORD value, REGSAM view)
{
    return SetValue(root, path, name, REG_DWORD, &value, sizeof(value), view);
}

DWORD Value::AsDword() const
{
    DWORD value = 0;
    // Copies at most four bytes into a zeroed DWORD, so shorter data is zero-extended (for example
    // {1,2} gives 0x0201) and empty data gives 0.
    memcpy(&value, data.data(), data.size() < 4 ? data.size() : 4);
    return value;
}

std::wstring Value::AsText() const
{
    // Only whole units are kept, so an odd trailing byte is dropped.
    return std::wstring(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
}

Value Query(HKEY root, const CString& path, const wchar_t* name, REGSAM view)
{
    Value v;
    Key k;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ | view, &k.key) != ERROR_SUCCESS)
        return v;
    DWORD size = 0;
    // The first call only asks for the size. On any failure the returned Value keeps found false.
    if (::RegQueryValueExW(k.key, name, nullptr, &v.type, nullptr, &size) != ERROR_SUCCESS)
        return v;
    v.data.resize(size);
    if (::RegQueryValueExW(k.key, name, nullptr, &v.type, v.data.data(), &size) != ERROR_SUCCESS)
        return v;
    // Resizes again to the size that the second call reports.
    v.data.resize(size);
    v.found = true;
    return v;
}

namespace {
std::vector<CString> Enumerate(HKEY root, const CString& path, REGSAM view, bool values)
{
    std::vector<CString> names;
    Key k;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ | view, &k.key) != ERROR_SUCCESS)
        return names;
    // Large enough for any key or value name the platform allows.
    std::vector<wchar_t> name(32768);
    for (DWORD index = 0;; ++index) {
        // Reset on every pass, because each enumeration call overwrites it with the length of the
        // name it returned.
        DWORD capacity = static_cast<DWORD>(name.size());
        LONG status = values ? ::RegEnumValueW(k.key, index, name.data(), &capacity, nullptr,
                                               nullptr, nullptr, nullptr)
                             : ::RegEnumKeyExW(k.key, index, name.data(), &capacity, nullptr,
                                               nullptr, nullptr, nullptr);
        // Any status other than success ends the walk, including ERROR_NO_MORE_ITEMS at the end.
        if (status != ERROR_SUCCESS)
            break;
        // The length comes from capacity rather than from a terminator, so names that hold NUL
        // characters keep their full length.
        names.emplace_back(name.data(), static_cast<int>(capacity));
    }
    return names;
}
}  // namespace

std::vector<CString> SubKeys(HKEY root, const CString& path, REGSAM view)
{
    return Enumerate(root, path, view, false);
}

std::vector<CString> ValueNames(HKEY root, const CString& path, REGSAM view)
{
    return Enumerate(root, path, view, true);
}

bool RestrictKey(HKEY root, const CString& path, DWORD allowed, REGSAM view)
{
    Key k;
    // WRITE_DAC is enough to replace the DACL, even on a key that was restricted earlier.
    if (::RegOpenKeyExW(root, path, 0, WRITE_DAC | view, &k.key) != ERROR_SUCCESS)
        return false;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
        return false;
    // Room for the ACL header and one entry for the everyone SID, which has one subauthority.
    alignas(DWORD) BYTE aclBuffer[256];
    auto* acl = reinterpret_cast<PACL>(aclBuffer);
    SECURITY_DESCRIPTOR sd;
    // Each step runs only if the previous one succeeded, and the SID is freed whatever the
    // outcome.
    bool done = ::InitializeAcl(acl, sizeof(aclBuffer), ACL_REVISION) &&
                ::AddAccessAllowedAce(acl, ACL_REVISION, allowed, everyone) &&
                ::InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) &&
                ::SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE) &&
                ::RegSetKeySecurity(k.key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
    ::FreeSid(everyone);
    return done;
}

std::string Narrow(const CString& text)
{
    std::string out;
    // Each UTF-16 unit becomes one character, and anything outside ASCII becomes '?'.
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

}  // namespace raw
