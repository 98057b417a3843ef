// SPDX-License-Identifier: MIT
#include "HostScan.h"

#include "ErrorText.h"
#include "PoFileIo.h"
#include "ProgramResources.h"
#include "RcScript.h"
#include "../Win32Handles.h"

#include <windows.h>

#include <algorithm>

namespace extract {
namespace {

bool EndsWithNoCase(const std::wstring& name, const wchar_t* suffix)
{
    const std::size_t length = wcslen(suffix);
    // The size check comes first so the pointer arithmetic never starts before the name.
    return name.size() >= length && _wcsicmp(name.c_str() + name.size() - length, suffix) == 0;
}

std::wstring BaseName(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A reference is one word in a PO file: blanks become '_'.
std::string Reference(const std::wstring& text)
{
    // A reference is one blank-free word: "my file.cpp:12" becomes "my_file.cpp:12".
    std::wstring word = text;
    for (wchar_t& c : word)
        if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n')
            c = L'_';
    return Utf8Of(word);
}

bool IsValidUtf8(const std::string& bytes)
{
    // With MB_ERR_INVALID_CHARS the size query returns 0 on any invalid sequence. An empty string
    // would also give 0, so it is treated as valid separately.
    return bytes.empty() ||
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

std::wstring DecodeTextFile(const std::string& bytes)
{
    // A UTF-16 little-endian byte-order mark makes the file read as byte pairs, low byte first. An
    // odd trailing byte is dropped by the integer division.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        std::wstring text((bytes.size() - 2) / 2, L'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                           (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
        return text;
    }
    std::string body = bytes;
    // Otherwise a UTF-8 byte-order mark is removed, and the rest is decoded as UTF-8 when it is
    // valid UTF-8, else in the process's ANSI code page. A failed decode gives an empty text.
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0)
        body.erase(0, 3);
    const auto decoded = cli::Decode(IsValidUtf8(body) ? CP_UTF8 : CP_ACP, body);
    return decoded.value_or(std::wstring());
}

bool IsSourceFile(const std::wstring& name)
{
    for (const wchar_t* extension : {L".c", L".cc", L".cpp", L".cxx", L".h", L".hh", L".hpp", L".hxx", L".inl", L".ipp"})
        if (EndsWithNoCase(name, extension))
            return true;
    return false;
}

// The source files under `folder`, as paths below it ("pages/Files.cpp"), in name order.
bool ListSources(const std::wstring& folder, const std::wstring& below, std::vector<std::wstring>& files,
                 std::wstring& error, int depth = 0)
{
    // Recursion stops at 64 levels. Deeper folders are skipped without an error.
    if (depth > 64)
        return true;
    const std::wstring here = below.empty() ? folder : folder + L"\\" + below;
    WIN32_FIND_DATAW entry{};
    cli::FindHandle find(FindFirstFileW((here + L"\\*").c_str(), &entry));
    if (find.get() == INVALID_HANDLE_VALUE) {
        error = L"cannot list " + here + L": " + cli::ErrorText(GetLastError());
        return false;
    }
    std::vector<std::pair<std::wstring, bool>> entries;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..")
            entries.emplace_back(name, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (FindNextFileW(find.get(), &entry));
    // Pairs sort by name first, compared as wchar_t values, so uppercase names come before
    // lowercase ones and files and subfolders are interleaved. This fixes the order in which codes
    // are first found.
    std::sort(entries.begin(), entries.end());
    for (const auto& [name, isFolder] : entries) {
        const std::wstring path = below.empty() ? name : below + L"\\" + name;
        if (isFolder) {
            // The first folder that cannot be listed ends the whole listing with its error.
            if (!ListSources(folder, path, files, error, depth + 1))
                return false;
        } else if (IsSourceFile(name)) {
            files.push_back(path);
        }
    }
    return true;
}

bool ScanProgram(const std::wstring& path, HostScan& scan, std::wstring& error)
{
    std::vector<ProgramText> texts;
    if (!ReadProgramTexts(path, texts, scan.warnings, error))
        return false;
    const std::wstring name = BaseName(path);
    for (const ProgramText& found : texts) {
        const TemplateText& text = found.text;
        // Menu items are coded by their text before a tab, every other kind by its whole text.
        // Empty ones give no code and are skipped.
        const auto code = text.kind == TemplateText::Kind::MenuItem ? CodeOfMenuText(text.text) : CodeOfCaption(text.text);
        if (!code)
            continue;
        // The reference is the file's base name and the resource, e.g. "app.exe:string-42" for a
        // string table entry. Control ids 0, 0xFFFF and 0xFFFFFFFF add no "/id" suffix.
        std::wstring where = name + L":" + found.resource;
        if (text.kind == TemplateText::Kind::String)
            where = name + L":string-" + std::to_wstring(text.id);
        else if (text.kind != TemplateText::Kind::DialogTitle && text.id != 0 && text.id != 0xFFFF &&
                 text.id != 0xFFFFFFFFul)  // IDC_STATIC (-1) names no control
            where += L"/" + std::to_wstring(text.id);
        scan.codes.Add(*code, Reference(where));
    }
    return true;
}

bool ScanScript(const std::wstring& path, HostScan& scan, std::wstring& error)
{
    std::string bytes;
    if (!cli::ReadBytes(path, bytes, error))
        return false;
    // Script errors become warnings of the form "path:line: message" and do not fail the scan.
    const ScriptRead read = ReadResourceScript(DecodeTextFile(bytes));
    const std::wstring name = BaseName(path);
    for (const auto& [line, message] : read.errors)
        scan.warnings.push_back(path + L":" + std::to_wstring(line) + L": " + WideOfUtf8(message));
    for (const ScriptText& text : read.texts) {
        const auto code = text.kind == TemplateText::Kind::MenuItem ? CodeOfMenuText(text.text) : CodeOfCaption(text.text);
        if (code)
            scan.codes.Add(*code, Reference(name + L":" + std::to_wstring(text.line)));
    }
    return true;
}

}  // namespace

// --sources keeps its last value while --keyword values accumulate. A single "-" or any argument
// not starting with "--" counts as an input when takeInputs is set; everything else goes to rest
// unchecked.
bool ParseHostOptions(const cli::Arguments& args, bool takeInputs, HostScanOptions& options, cli::Arguments& rest,
                      std::wstring& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        if (arg == L"--sources" || arg == L"--keyword") {
            if (i + 1 >= args.size()) {
                error = arg + L" needs a value";
                return false;
            }
            const std::wstring& value = args[++i];
            if (arg == L"--sources") {
                options.sources = value;
            } else {
                Keyword keyword;
                if (!ParseKeyword(value, keyword)) {
                    error = L"\"" + value + L"\" is no keyword (a function name, or name:argument number)";
                    return false;
                }
                options.keywords.push_back(keyword);
            }
        } else if (takeInputs && (arg.size() < 2 || arg.compare(0, 2, L"--") != 0)) {
            options.inputs.push_back(arg);
        } else {
            rest.push_back(arg);
        }
    }
    return true;
}

bool ScanHost(const HostScanOptions& options, HostScan& scan, std::wstring& error)
{
    // Inputs are scanned in the order given: a ".rc" suffix (any case) means a resource script,
    // anything else a program. The first failure stops the scan.
    for (const std::wstring& input : options.inputs) {
        const bool ok = EndsWithNoCase(input, L".rc") ? ScanScript(input, scan, error) : ScanProgram(input, scan, error);
        if (!ok)
            return false;
    }
    if (options.sources.empty())
        return true;
    std::wstring folder = options.sources;
    // Trailing separators are trimmed but one character is always left, so "\" stays a folder
    // name.
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = L"no folder " + options.sources;
        return false;
    }
    std::vector<std::wstring> files;
    if (!ListSources(folder, L"", files, error))
        return false;
    // TranslateCode with its first argument is always a keyword, and the user's keywords are added
    // after it.
    std::vector<Keyword> keywords = {{L"TranslateCode", 1}};
    keywords.insert(keywords.end(), options.keywords.begin(), options.keywords.end());
    for (const std::wstring& file : files) {
        std::string bytes;
        if (!cli::ReadBytes(folder + L"\\" + file, bytes, error))
            return false;
        const SourceRead read = ScanSource(DecodeTextFile(bytes), keywords);
        std::wstring shown = file;
        std::replace(shown.begin(), shown.end(), L'\\', L'/');
        // Literals found at keyword arguments become codes, and empty ones are dropped by
        // CodeOfCaption. All other literals go into scan.literals as they are.
        for (const SourceLiteral& literal : read.codes)
            if (const auto code = CodeOfCaption(literal.text))
                scan.codes.Add(*code, Reference(shown + L":" + std::to_wstring(literal.line)));
        for (const SourceLiteral& literal : read.literals)
            scan.literals.insert(literal.text);
    }
    // Set only once every source file has been read.
    scan.sourcesRead = true;
    return true;
}

}  // namespace extract
