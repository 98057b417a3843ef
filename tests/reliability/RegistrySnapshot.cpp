/*
 * Records a registry key and everything under it as a flat map from name strings to bytes, and
 * lists what differs between two such records. Walk recurses depth-first. It stores a "|\x1"
 * marker for each key, an entry of key path, "|" and value name for each value holding a type byte
 * followed by the data, and a "|\x2" marker for a subkey it cannot open. Of opens the start key in
 * the 64-bit view and gives an empty record when that fails.
 */
#include "RegistrySnapshot.h"

#include <memory>

namespace {

constexpr DWORD kLongestName = 16384;

void Walk(HKEY key, const std::wstring& prefix, RegistrySnapshot& snapshot)
{
    snapshot.entries[prefix + L"|\x1"] = {};
    // One buffer serves both loops; value names are the longer kind.
    std::unique_ptr<wchar_t[]> name(new wchar_t[kLongestName + 1]);
    for (DWORD index = 0;; ++index) {
        // Reset each pass because the call overwrites it with the name's length, which then sizes
        // the std::wstring.
        DWORD capacity = kLongestName + 1;
        DWORD type = 0;
        // No data buffer on this call: it only reports the type and the data size.
        DWORD size = 0;
        if (::RegEnumValueW(key, index, name.get(), &capacity, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            break;
        std::vector<unsigned char> data(size + 1);
        // The type's low byte leads the data, so the same bytes under another type still count as
        // changed.
        data[0] = static_cast<unsigned char>(type);
        DWORD read = size;
        ::RegQueryValueExW(key, name.get(), nullptr, nullptr, data.data() + 1, &read);
        snapshot.entries[prefix + L"|" + std::wstring(name.get(), capacity)] = data;
    }
    for (DWORD index = 0;; ++index) {
        DWORD capacity = kLongestName + 1;
        if (::RegEnumKeyExW(key, index, name.get(), &capacity, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        std::wstring child(name.get(), capacity);
        HKEY sub = nullptr;
        if (::RegOpenKeyExW(key, child.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &sub) == ERROR_SUCCESS) {
            Walk(sub, prefix + L"\\" + child, snapshot);
            ::RegCloseKey(sub);
        } else {
            snapshot.entries[prefix + L"\\" + child + L"|\x2"] = {};
        }
    }
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text.substr(0, 80))
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

RegistrySnapshot RegistrySnapshot::Of(HKEY root, const wchar_t* path)
{
    RegistrySnapshot snapshot;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return snapshot;
    Walk(key, L"", snapshot);
    ::RegCloseKey(key);
    return snapshot;
}

std::string Difference(const RegistrySnapshot& a, const RegistrySnapshot& b)
{
    std::string out;
    for (const auto& [name, data] : a.entries) {
        auto other = b.entries.find(name);
        // An entry is gone when missing from `b`, changed when its bytes differ; the second loop
        // adds what only `b` holds.
        if (other == b.entries.end())
            out += " gone:" + Narrow(name);
        else if (other->second != data)
            out += " changed:" + Narrow(name);
    }
    for (const auto& [name, data] : b.entries)
        if (a.entries.find(name) == a.entries.end())
            out += " new:" + Narrow(name);
    return out;
}
