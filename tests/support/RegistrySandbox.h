// SPDX-License-Identifier: MIT
// A registry sandbox for one test: a key of its own under HKCU\Software and one under
// HKLM\SOFTWARE in the 64-bit view, both of the same unique name ("TQBaseTest-..."),
// removed when the sandbox goes out of scope, whatever the test left in them: subkeys at
// any depth, keys whose security refuses access (their DACL is reset first), and the
// 32-bit redirected copy under HKLM\SOFTWARE\WOW6432Node that the classic helpers write.
// Registry links that a test leaves are removed as links (their targets stay), and keys
// whose names hold NUL characters are removed by their full names.
//
// The removal never touches anything outside the sandbox's own keys: it checks that the
// path it is about to delete starts with the sandbox prefix.
#pragma once

#include <afx.h>

class RegistrySandbox
{
public:
    RegistrySandbox();
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    const CString& Name() const { return m_name; }
    // "Software\<name>" (below HKEY_CURRENT_USER), optionally followed by "\<sub>".
    CString UserPath(const wchar_t* sub = nullptr) const;
    // "SOFTWARE\<name>" (below HKEY_LOCAL_MACHINE), optionally followed by "\<sub>".
    CString MachinePath(const wchar_t* sub = nullptr) const;

    // Removes a sandbox key tree in one view (0 or KEY_WOW64_64KEY / KEY_WOW64_32KEY).
    // Refuses (false) any path that is not inside a sandbox. True when nothing is left.
    static bool RemoveTree(HKEY root, const CString& path, REGSAM view);

private:
    CString m_name;
};
