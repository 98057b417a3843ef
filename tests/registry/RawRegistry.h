// SPDX-License-Identifier: MIT
// Direct platform access for the registry tests: fixtures are written and results checked
// through the plain registry API, never through the functions under test. Every helper
// takes the view explicitly (KEY_WOW64_64KEY by default, which is also right for HKCU,
// whose two views are one).
#pragma once

#include <afx.h>

#include <ostream>
#include <string>
#include <vector>

namespace raw {

constexpr REGSAM kNative = KEY_WOW64_64KEY;
constexpr REGSAM kRedirected = KEY_WOW64_32KEY;

LONG CreateKey(HKEY root, const CString& path, REGSAM view = kNative);
bool KeyExists(HKEY root, const CString& path, REGSAM view = kNative);
LONG SetValue(HKEY root, const CString& path, const wchar_t* name, DWORD type, const void* data,
              DWORD byteCount, REGSAM view = kNative);
LONG SetText(HKEY root, const CString& path, const wchar_t* name, const std::wstring& text,
             DWORD type = REG_SZ, REGSAM view = kNative);
LONG SetDword(HKEY root, const CString& path, const wchar_t* name, DWORD value,
              REGSAM view = kNative);

struct Value
{
    bool found = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    DWORD AsDword() const;
    std::wstring AsText() const;  // the raw UTF-16 units, terminators included
};
Value Query(HKEY root, const CString& path, const wchar_t* name, REGSAM view = kNative);

// Names in the platform's enumeration order, read with buffers large enough for any name.
std::vector<CString> SubKeys(HKEY root, const CString& path, REGSAM view = kNative);
std::vector<CString> ValueNames(HKEY root, const CString& path, REGSAM view = kNative);

// Replaces the key's DACL with one entry that allows everyone `allowed` (e.g. READ_CONTROL
// | WRITE_DAC: no key access at all, while the sandbox can still unlock it).
bool RestrictKey(HKEY root, const CString& path, DWORD allowed, REGSAM view = kNative);

// The TQReg family takes paths and names as wchar_t*; it only reads them.
inline wchar_t* W(const CString& text) { return const_cast<wchar_t*>(text.GetString()); }
inline wchar_t* W(const wchar_t* text) { return const_cast<wchar_t*>(text); }

std::string Narrow(const CString& text);

}  // namespace raw

// How GoogleTest shows a CString in a failure message.
inline void PrintTo(const CString& text, std::ostream* os)
{
    // Long texts by their start and length: the point of a mismatch is usually the length.
    const int shown = 60;
    *os << '"' << raw::Narrow(text.Left(shown)) << (text.GetLength() > shown ? "...\"" : "\"")
        << " (" << text.GetLength() << " characters)";
}
