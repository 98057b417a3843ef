// SPDX-License-Identifier: MIT
// Prints what the library reads from the version resources of the files it is given,
// for the comparison with an independent reader (compare_version_texts.py).
//
//   tq_version_dump.exe file...
//
// One line per file and text name, UTF-8: "<name>\t<1 or 0>\t<value>", the value with
// backslash, tab, CR and LF escaped as \\, \t, \r and \n. Files are separated by a line
// "== <file>".
#include <TQBase.h>

#include <string>

namespace {

void Write(const std::wstring& text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

std::wstring Escaped(const CString& value)
{
    std::wstring out;
    for (int i = 0; i < value.GetLength(); ++i) {
        switch (const wchar_t ch = value[i]) {
        case L'\\': out += L"\\\\"; break;
        case L'\t': out += L"\\t"; break;
        case L'\r': out += L"\\r"; break;
        case L'\n': out += L"\\n"; break;
        default: out += ch;
        }
    }
    return out;
}

void Line(const wchar_t* name, bool found, const CString& value)
{
    Write(std::wstring(name) + L"\t" + (found ? L"1" : L"0") + L"\t" + Escaped(value) + L"\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* others[] = {L"ProductName", L"ProductVersion", L"InternalName", L"OriginalFilename",
                               L"LegalCopyright"};
    for (int i = 1; i < argc; ++i) {
        Write(std::wstring(L"== ") + argv[i] + L"\n");
        CString value;
        bool found = TQGetFileDescriptionW(argv[i], value);
        Line(L"FileDescription", found, value);
        found = TQGetFileVersionW(argv[i], value);
        Line(L"FileVersion", found, value);
        found = TQGetFileCompanyW(argv[i], value);
        Line(L"CompanyName", found, value);
        for (const wchar_t* name : others) {
            found = TQGetFileVersionInfoW(argv[i], const_cast<wchar_t*>(name), value);
            Line(name, found, value);
        }
    }
    return 0;
}
