// SPDX-License-Identifier: MIT
// Everything below one registry key (subkeys at any depth, every value's type and bytes),
// read by full names (NUL characters included) without following registry links, so a test
// can show that a call changed nothing it did not name.
#pragma once

#include <afx.h>

#include <map>
#include <string>
#include <vector>

struct RegistrySnapshot
{
    // "sub\key|value name" -> type byte followed by the data; "sub\key|" + "\x1" marks a key,
    // "\x3" a link (recorded with its own values, never entered).
    std::map<std::wstring, std::vector<unsigned char>> entries;

    static RegistrySnapshot Of(HKEY root, const wchar_t* path);
    bool operator==(const RegistrySnapshot& other) const { return entries == other.entries; }
    bool operator!=(const RegistrySnapshot& other) const { return !(*this == other); }
};

// Names of what differs, for failure messages.
std::string Difference(const RegistrySnapshot& a, const RegistrySnapshot& b);
