// SPDX-License-Identifier: MIT
#include "RegistrySnapshot.h"

#include "NativeRegistry.h"

#include <memory>

namespace {

// Every key is opened by its full name (NULs allowed) and as itself: a link is recorded
// with its own values (the target's name) and never entered, so the snapshot of a tree
// holds exactly what lies in it.
void Walk(HKEY key, const std::wstring& prefix, RegistrySnapshot& snapshot)
{
    const bool link = native::IsLink(key);
    snapshot.entries[prefix + (link ? L"|\x3" : L"|\x1")] = {};
    for (const native::ValueEntry& value : native::Values(key)) {
        std::vector<unsigned char> data(1, static_cast<unsigned char>(value.type));
        data.insert(data.end(), value.data.begin(), value.data.end());
        snapshot.entries[prefix + L"|" + value.name] = data;
    }
    if (link)
        return;
    for (const std::wstring& child : native::SubKeyNames(key)) {
        native::NativeKey sub;
        if (native::OpenChildItself(key, child, sub, KEY_READ | KEY_WOW64_64KEY) == ERROR_SUCCESS)
            Walk(sub.Get(), prefix + L"\\" + child, snapshot);
        else
            snapshot.entries[prefix + L"\\" + child + L"|\x2"] = {};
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
    native::NativeKey key;
    if (::RegOpenKeyExW(root, path, REG_OPTION_OPEN_LINK, KEY_READ | KEY_WOW64_64KEY, key.Receive()) != ERROR_SUCCESS)
        return snapshot;
    Walk(key.Get(), L"", snapshot);
    return snapshot;
}

std::string Difference(const RegistrySnapshot& a, const RegistrySnapshot& b)
{
    std::string out;
    for (const auto& [name, data] : a.entries) {
        auto other = b.entries.find(name);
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
