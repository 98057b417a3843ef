// SPDX-License-Identifier: MIT
#include "LanguageCorpus.h"

#include "../harness/Benchmark.h"
#include "../harness/Context.h"

#include <TQBase.h>

#include <cwctype>
#include <map>
#include <memory>

namespace bench {

namespace {

// Copies each wide character into a char, so ASCII paths stay readable in failure messages; a
// character outside that range keeps only its low byte.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Reads the whole file into memory; a file that cannot be opened or fully read raises a
// BenchFailure.
std::vector<char> ReadBytes(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    Expect(file != INVALID_HANDLE_VALUE, "cannot open " + Narrow(path));
    DWORD size = GetFileSize(file, nullptr);
    std::vector<char> bytes(size);
    DWORD read = 0;
    // An empty file skips ReadFile, and `read` stays 0, which still equals `size` in the check
    // below.
    BOOL ok = size == 0 || ReadFile(file, bytes.data(), size, &read, nullptr);
    // The handle is closed before the check, so a failed read does not leave it open.
    CloseHandle(file);
    Expect(ok && read == size, "cannot read " + Narrow(path));
    return bytes;
}

// Decodes from the ANSI code page, as the dictionary does. The output is sized to one wide
// character per input byte, which is enough because no byte yields more than one. A failed
// conversion returns 0, which gives an empty string.
std::wstring Decode(const char* bytes, size_t length)
{
    if (length == 0)
        return {};
    std::wstring text(length, L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(length), &text[0], static_cast<int>(length));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

// Drops whitespace at both ends; a text that is all whitespace becomes empty.
std::wstring Trim(const std::wstring& text)
{
    size_t first = 0, last = text.size();
    while (first < last && iswspace(text[first]))
        ++first;
    while (last > first && iswspace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Splits the file on CR LF only, so a lone CR or LF stays inside its line. For example
// "a\r\nb\r\n" gives the lines "a" and "b", with no empty line after the final CR LF.
LanguageFileContent ReadFileContent(const std::wstring& path)
{
    LanguageFileContent content;
    content.path = path;
    std::vector<char> bytes = ReadBytes(path);
    content.bytes = bytes.size();
    // Lines without their CR LF.
    std::vector<std::pair<const char*, size_t>> lines;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && !(lineEnd[0] == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n'))
            ++lineEnd;
        lines.emplace_back(p, static_cast<size_t>(lineEnd - p));
        p = lineEnd < end ? lineEnd + 2 : end;
    }
    std::string section;
    std::string text;
    bool inText = false;
    // Records the pending section as one code and text pair only if a "1=" line opened its text.
    // The main-id section is never recorded.
    auto flush = [&] {
        if (inText && !section.empty() && section != "DICTIONARY_MAINID") {
            content.codes.push_back(Decode(section.data(), section.size()));
            content.texts.push_back(Trim(Decode(text.data(), text.size())));
        }
        inText = false;
    };
    for (const auto& [line, length] : lines) {
        // A header line such as "[CODE]" ends the previous section and makes "CODE" the current
        // one.
        if (length >= 2 && line[0] == '[' && line[length - 1] == ']') {
            flush();
            section.assign(line + 1, length - 2);
            continue;
        }
        // The length check keeps the value from being empty: "MAINID=1" gives stoul("1") = 1. A
        // value that is not a number makes stoul throw.
        if (section == "DICTIONARY_MAINID" && length > 7 && std::string(line, 7) == "MAINID=") {
            content.mainId = std::stoul(std::string(line + 7, length - 7));
            continue;
        }
        // Only the first "1=" of a section starts the text. Every later line up to the next header
        // is appended after a CR LF, even another "1=" line.
        if (!inText && length >= 2 && line[0] == '1' && line[1] == '=') {
            inText = true;
            text.assign(line + 2, length - 2);
        } else if (inText) {
            text += "\r\n";
            text.append(line, length);
        }
    }
    // The last section has no header after it, so it is recorded here.
    flush();
    return content;
}

}  // namespace

// A linear search that returns the first file with that main id, or nullptr when none has it.
const LanguageFileContent* LanguageCorpus::ByMainId(unsigned long mainId) const
{
    for (const LanguageFileContent& file : files) {
        if (file.mainId == mainId)
            return &file;
    }
    return nullptr;
}

LanguageCorpus ReadCorpus(const std::wstring& folder)
{
    Expect(!folder.empty(), "no corpus folder given (--corpus, --small-corpus; scripts/bench.sh gives them)");
    LanguageCorpus corpus;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*.ini").c_str(), &data);
    Expect(find != INVALID_HANDLE_VALUE, "no language file in " + Narrow(folder));
    do {
        // Files are read in the order FindNextFileW returns them.
        corpus.files.push_back(ReadFileContent(folder + L"\\" + data.cFileName));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    for (const LanguageFileContent& file : corpus.files) {
        corpus.bytes += file.bytes;
        for (size_t i = 0; i < file.codes.size(); ++i)
            corpus.utf16Bytes += (file.codes[i].size() + file.texts[i].size()) * sizeof(wchar_t);
    }
    return corpus;
}

const LanguageCorpus& CorpusOf(const std::wstring& folder)
{
    // The map is keyed by folder. Its nodes never move, so references returned earlier stay valid.
    // If ReadCorpus throws, the entry stays null and the next call reads the folder again.
    static std::map<std::wstring, std::unique_ptr<LanguageCorpus>> read;
    std::unique_ptr<LanguageCorpus>& corpus = read[folder];
    if (!corpus)
        corpus = std::make_unique<LanguageCorpus>(ReadCorpus(folder));
    return *corpus;
}

namespace {
std::wstring g_loaded;
}

void NoteDictionaryLoaded(const std::wstring& folder) { g_loaded = folder; }

// A folder is skipped only if it was the last one loaded through this function or noted by
// NoteDictionaryLoaded. When the load fails, g_loaded keeps its old value.
void EnsureDictionaryLoaded(const std::wstring& folder)
{
    if (g_loaded == folder)
        return;
    long status = LoadDictionarys(CString(folder.c_str()));
    Expect(status == 0, "LoadDictionarys answered " + std::to_string(status));
    g_loaded = folder;
}

const std::wstring& TinyDictionaryFolder()
{
    static std::wstring folder;
    // The folder is built once per process and reused by every later call.
    if (folder.empty()) {
        std::wstring path = Here().folder->Inside(L"TinyDictionary");
        Expect(CreateDirectoryW(path.c_str(), nullptr) != 0, "cannot create the tiny dictionary");
        const char text[] = "[DICTIONARY_MAINID]\r\nMAINID=1\r\n[CODE]\r\n1=text\r\n";
        // `sizeof text - 1` leaves out the string's terminating NUL.
        WriteFileBytes(path + L"\\tiny.ini", text, sizeof text - 1);
        folder = path;
    }
    return folder;
}

}  // namespace bench
