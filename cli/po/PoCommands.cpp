// SPDX-License-Identifier: MIT
// dict export-po / dict import-po: see the help text below and PoCatalog.h.
#include "PoCommands.h"

#include "CommandLine.h"
#include "Console.h"
#include "LanguageFolder.h"
#include "PlatformCodePages.h"
#include "PoCatalog.h"
#include "PoFileIo.h"
#include "PoLanguageFile.h"

#include "LanguageFileEntryWriter.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>

namespace cli {
namespace {

// Returned by PoHelp() as the export-po and import-po part of the dict command's help; the
// behaviour it describes is carried out by Export and Import below.
const wchar_t kHelp[] =
    L"usage: tqbase dict export-po <folder> <source main id> [<target main id>] <file.po>\n"
    L"       tqbase dict import-po <folder> <main id> <file.po> [--dry-run]\n"
    L"\n"
    L"export-po  writes a gettext PO file (UTF-8) with one entry per text of the source\n"
    L"        language's file: msgctxt = the code, msgid = the source text, msgstr = the\n"
    L"        target language's text (empty where it has none), a reference to the code's\n"
    L"        file and line. The header names the target language and its plural forms.\n"
    L"        Without a target main id it writes a template (POT, every msgstr empty).\n"
    L"        The lines of a multi-line text (CR LF in the file) become \"\\n\".\n"
    L"import-po  writes every translated entry that is not fuzzy into the language file of\n"
    L"        <main id> (created as <main id>.ini when the folder has none), each text\n"
    L"        replaced whole and every other byte of the file left as it was. Fuzzy and\n"
    L"        empty entries are skipped and counted. Nothing is written when the PO file\n"
    L"        has errors (each is reported with its line), when a text cannot be held by\n"
    L"        the file's code page or read back the same, or when a code is not in the\n"
    L"        source language's file (named by the PO header, when the folder has it).\n"
    L"        --dry-run lists the texts that would be added or changed, and writes nothing.\n"
    L"A file's code page is the default ANSI code page of its main id's language.\n"
    L"Exit code 0 on success, 1 on failure, 2 on bad arguments.\n";

// Header fields that export-po writes through PoHeader and import-po reads back: the source id
// picks the file whose codes are checked on import, and a target id that is present must equal the
// import's main id.
const char kSourceField[] = "X-TQBase-Source-Main-Id";
const char kTargetField[] = "X-TQBase-Main-Id";

// A main id above 0xFFFF cannot be a LANGID, so it gets 0, which every caller takes as "no
// language with an ANSI code page" and refuses.
unsigned CodePageOf(unsigned long mainId)
{
    return mainId <= 0xFFFF ? PlatformCodePages().AnsiCodePageOf(static_cast<unsigned short>(mainId)) : 0;
}

// A separator is added only when the folder does not already end in one, so "C:\lang" and
// "C:\lang\" both give "C:\lang\1033.ini" for "1033.ini"; an empty folder gives the bare name.
std::wstring Join(const std::wstring& folder, const std::string& name)
{
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + FromUtf8(name);
}

// The first file in the folder's order whose bytes name the id; nullptr when no file does.
const dictcheck::LanguageFile* FindByMainId(const std::vector<dictcheck::LanguageFile>& files, unsigned long id)
{
    for (const dictcheck::LanguageFile& file : files)
        if (po::MainIdOf(file.bytes) == id)
            return &file;
    return nullptr;
}

// "zh_CN" for 2052; empty for an id that names no language.
std::string LanguageTag(unsigned long mainId)
{
    // Above 0xFFFF the id is no LANGID, and MAKELCID below would cut it.
    if (mainId > 0xFFFF)
        return {};
    const LCID locale = MAKELCID(static_cast<LANGID>(mainId), SORT_DEFAULT);
    wchar_t language[16] = {}, country[16] = {};
    // An unknown language fails here, so the "Language" header field of an export stays empty
    // rather than holding a guessed tag.
    if (!GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, language, 16))
        return {};
    std::wstring tag = language;
    // The country is added only when its lookup succeeds and is not empty, so a language-only
    // result such as "de" stays "de".
    if (GetLocaleInfoW(locale, LOCALE_SISO3166CTRYNAME, country, 16) && country[0])
        tag += L"_" + std::wstring(country);
    return ToUtf8(tag);
}

// gettext's date form with a fixed "+0000", which holds because GetSystemTime gives UTC; the 21
// characters fit the 32-byte buffer.
std::string UtcStamp()
{
    SYSTEMTIME now{};
    GetSystemTime(&now);
    char text[32];
    wsprintfA(text, "%04u-%02u-%02u %02u:%02u+0000", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
    return text;
}

}  // namespace

// One stamp serves both creation and revision dates. The two tool fields are appended after
// gettext's standard fields, and each only when its id is given, so a template carries no target
// id and import-po does not check one.
std::vector<std::pair<std::string, std::string>> PoHeader(const std::wstring& project,
                                                          std::optional<unsigned long> sourceId,
                                                          std::optional<unsigned long> targetId)
{
    const bool hasTarget = targetId.has_value();
    // 0 for a template or for an id that is no LANGID; PluralFormsOf is then given language 0.
    const unsigned short targetLanguage = hasTarget && *targetId <= 0xFFFF ? static_cast<unsigned short>(*targetId) : 0;
    const std::string stamp = UtcStamp();
    std::vector<std::pair<std::string, std::string>> header = {
        {"Project-Id-Version", ToUtf8(project)},
        {"Report-Msgid-Bugs-To", ""},
        {"POT-Creation-Date", stamp},
        {"PO-Revision-Date", hasTarget ? stamp : "YEAR-MO-DA HO:MI+ZONE"},
        // A template keeps gettext's placeholders, which msginit fills in.
        {"Last-Translator", hasTarget ? "" : "FULL NAME <EMAIL@ADDRESS>"},
        {"Language-Team", hasTarget ? "" : "LANGUAGE <LL@li.org>"},
        {"Language", hasTarget ? LanguageTag(*targetId) : ""},
        {"MIME-Version", "1.0"},
        {"Content-Type", "text/plain; charset=UTF-8"},
        {"Content-Transfer-Encoding", "8bit"},
        {"Plural-Forms", po::PluralFormsOf(targetLanguage)}};
    if (sourceId)
        header.emplace_back(kSourceField, std::to_string(*sourceId));
    if (hasTarget)
        header.emplace_back(kTargetField, std::to_string(*targetId));
    return header;
}

namespace {

// Arguments are folder, source id, optional target id and output; the output is always the last
// one, so it is found by back() in both forms.
int Export(const Arguments& args)
{
    if (args.size() != 3 && args.size() != 4)
        return BadArguments(L"dict export-po: give a folder, a source main id, optionally a target main id, and a PO file",
                            L"dict");
    const std::wstring& folder = args[0];
    const std::wstring& output = args.back();
    const auto sourceId = ParseMainId(args[1]);
    const bool hasTarget = args.size() == 4;
    // Without a target, 0 stands in so that the check below only fails on a bad id that was
    // actually given; targetId is not used when hasTarget is false.
    const auto parsedTarget = hasTarget ? ParseMainId(args[2]) : std::optional<unsigned long>(0);
    if (!sourceId || !parsedTarget)
        return BadArguments(L"dict export-po: a main id is a decimal number (0 to 4294967295)", L"dict");
    const unsigned long targetId = parsedTarget.value_or(0);

    std::vector<dictcheck::LanguageFile> files;
    std::wstring error;
    if (!ReadLanguageFolder(folder, files, error))
        return Fail(L"dict export-po: " + error);
    // The source file must exist, but the target file may not: then every msgstr stays empty while
    // the header still names the target language.
    const dictcheck::LanguageFile* source = FindByMainId(files, *sourceId);
    if (!source)
        return Fail(L"dict export-po: no language file of main id " + args[1] + L" in " + folder);
    const unsigned sourcePage = CodePageOf(*sourceId);
    if (!sourcePage)
        return Fail(L"dict export-po: main id " + args[1] + L" names no language with an ANSI code page");
    const dictcheck::LanguageFile* target = hasTarget ? FindByMainId(files, targetId) : nullptr;
    // A target needs a code page even without a file, because its codes are encoded with it below.
    const unsigned targetPage = hasTarget ? CodePageOf(targetId) : 0;
    if (hasTarget && !targetPage)
        return Fail(L"dict export-po: main id " + args[2] + L" names no language with an ANSI code page");

    const auto sourceTexts = dictcheck::ReadTexts(source->bytes);
    const auto sourceLines = po::HeaderLines(source->bytes);
    const auto targetTexts = target ? dictcheck::ReadTexts(target->bytes) : std::map<std::string, std::string>();

    // File order, as a translator reads the file; codes without a header line of their own last.
    std::vector<std::pair<std::size_t, const std::string*>> order;
    for (const auto& [code, text] : sourceTexts) {
        const auto line = sourceLines.find(code);
        // SIZE_MAX puts codes without a header line after all others; stable_sort keeps ties in
        // the map's own order.
        order.emplace_back(line == sourceLines.end() ? SIZE_MAX : line->second, &code);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    po::Catalog catalog;
    catalog.header = PoHeader(folder, *sourceId, hasTarget ? std::optional<unsigned long>(targetId) : std::nullopt);

    std::size_t translated = 0, undecodable = 0;
    // A code or text that the source code page cannot decode is left out with a note and counted,
    // and the export goes on.
    for (const auto& [line, code] : order) {
        const auto wideCode = Decode(sourcePage, *code);
        const auto wideText = Decode(sourcePage, sourceTexts.at(*code));
        if (!wideCode || !wideText) {
            ++undecodable;
            Err(L"tqbase: note: " + FromUtf8(source->name) + (line != SIZE_MAX ? L":" + std::to_wstring(line) : L"") +
                L": a code or text that code page " + std::to_wstring(sourcePage) + L" does not define; left out\n");
            continue;
        }
        po::Entry entry;
        entry.context = ToUtf8(*wideCode);
        entry.id = po::ToPoText(ToUtf8(*wideText));
        // "name:line", or the bare file name when the code has no header line of its own.
        entry.references.push_back(source->name + (line != SIZE_MAX ? ":" + std::to_string(line) : ""));
        if (target) {
            // The two files may use different code pages, so the code is looked up by its bytes in
            // the target's page. A code that page cannot hold finds nothing, and its msgstr stays
            // empty.
            const auto targetCode = Encode(targetPage, *wideCode);
            const auto found = targetCode ? targetTexts.find(*targetCode) : targetTexts.end();
            if (found != targetTexts.end()) {
                const auto wideTarget = Decode(targetPage, found->second);
                // A target text that does not decode also leaves msgstr empty and is not counted
                // as translated.
                if (wideTarget) {
                    entry.str = po::ToPoText(ToUtf8(*wideTarget));
                    ++translated;
                }
            }
        }
        catalog.entries.push_back(std::move(entry));
    }
    if (!WriteBytesReplacing(output, po::Write(catalog), error))
        return Fail(L"dict export-po: " + error);
    std::wstring summary = L"dict export-po: " + std::to_wstring(catalog.entries.size()) + L" entries";
    if (hasTarget)
        summary += L", " + std::to_wstring(translated) + L" translated";
    if (undecodable)
        summary += L", " + std::to_wstring(undecodable) + L" left out";
    OutLine(summary + L", to " + output);
    return 0;
}

std::wstring Where(const std::wstring& poFile, std::size_t line)
{
    return poFile + L":" + std::to_wstring(line) + L": ";
}

// Appends sections written by the entry writer into an empty file to the file, after a CR LF
// when its last line has none: what the writer does when it adds a section.
void FlushNewSections(std::string& bytes, std::string& sections)
{
    if (sections.empty())
        return;
    // A one-byte file cannot end in CR LF, so it always gets one.
    if (!bytes.empty() && (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0))
        bytes += "\r\n";
    bytes += sections;
    sections.clear();
}

int Import(const Arguments& arguments)
{
    Arguments args;
    bool dryRun = false;
    // "--dry-run" is taken from any position before the three positional arguments are counted.
    for (const std::wstring& arg : arguments) {
        if (arg == L"--dry-run")
            dryRun = true;
        else
            args.push_back(arg);
    }
    if (args.size() != 3)
        return BadArguments(L"dict import-po: give a folder, a main id and a PO file", L"dict");
    const std::wstring& folder = args[0];
    const std::wstring& poFile = args[2];
    const auto mainId = ParseMainId(args[1]);
    if (!mainId)
        return BadArguments(L"dict import-po: a main id is a decimal number (0 to 4294967295)", L"dict");
    const unsigned codePage = CodePageOf(*mainId);
    if (!codePage)
        return Fail(L"dict import-po: main id " + args[1] + L" names no language with an ANSI code page");

    std::string poBytes;
    std::wstring error;
    if (!ReadBytes(poFile, poBytes, error))
        return Fail(L"dict import-po: " + error);
    po::Catalog catalog;
    std::vector<po::Error> errors = po::Parse(poBytes, catalog);
    // The header is checked only after a clean parse. A file without Content-Type is read as
    // UTF-8, and the charset compares without regard to case, so "utf-8" passes.
    if (errors.empty()) {
        const std::string charset = catalog.HeaderField("Content-Type").empty()
                                        ? std::string("UTF-8")
                                        : po::CharsetOf(catalog.HeaderField("Content-Type"));
        if (_stricmp(charset.c_str(), "UTF-8") != 0)
            errors.push_back({catalog.headerLine, "charset \"" + charset + "\": only UTF-8 PO files are read"});
        const std::string target = catalog.HeaderField(kTargetField);
        // A missing field is no error. The comparison is between texts, so "01033" does not match
        // the id 1033.
        if (!target.empty() && target != std::to_string(*mainId))
            errors.push_back({catalog.headerLine, "the file was exported for main id " + target + ", not " +
                                                      ToUtf8(args[1])});
    }
    // Every error is reported at once, and the language folder is not even read.
    if (!errors.empty()) {
        std::wstring report;
        for (const po::Error& problem : errors)
            report += Where(poFile, problem.line) + FromUtf8(problem.message) + L"\n";
        Err(report);
        return Fail(L"dict import-po: " + std::to_wstring(errors.size()) + L" errors in " + poFile +
                    L", nothing written");
    }

    std::vector<dictcheck::LanguageFile> files;
    if (!ReadLanguageFolder(folder, files, error))
        return Fail(L"dict import-po: " + error);
    const dictcheck::LanguageFile* existing = FindByMainId(files, *mainId);
    // A folder without the id's file gets a new "<id>.ini".
    const std::string fileName = existing ? existing->name : std::to_string(*mainId) + ".ini";
    // A file of that name that names another id is refused rather than overwritten. The name
    // compares without regard to case, as Windows file names do.
    for (const dictcheck::LanguageFile& file : files)
        if (!existing && _stricmp(file.name.c_str(), fileName.c_str()) == 0)
            return Fail(L"dict import-po: " + Join(folder, fileName) + L" exists but has no main id " + args[1]);
    std::string bytes = existing ? existing->bytes : po::NewLanguageFile(*mainId);
    // The texts before the import tell an added text from a changed one and let equal texts be
    // skipped.
    const auto before = dictcheck::ReadTexts(bytes);

    // The source language's codes, where the folder has its file.
    const std::optional<unsigned long> sourceId = ParseMainId(FromUtf8(catalog.HeaderField(kSourceField)));
    const dictcheck::LanguageFile* source = sourceId ? FindByMainId(files, *sourceId) : nullptr;
    const unsigned sourcePage = source ? CodePageOf(*sourceId) : 0;
    const auto sourceTexts = source ? dictcheck::ReadTexts(source->bytes) : std::map<std::string, std::string>();

    std::size_t fuzzy = 0, untranslated = 0, unchanged = 0, added = 0, changed = 0;
    std::vector<std::wstring> problems, changes;
    std::string newSections;
    for (const po::Entry& entry : catalog.entries) {
        const std::wstring wideCode = FromUtf8(entry.context);
        const std::wstring shownCode = L"[" + wideCode + L"] ";
        // The code check comes before the fuzzy and empty checks, so an unknown code is a problem
        // even in an entry that would be skipped.
        if (source && sourcePage) {
            const auto sourceCode = Encode(sourcePage, wideCode);
            if (!sourceCode || !sourceTexts.count(*sourceCode)) {
                problems.push_back(Where(poFile, entry.line) + shownCode + L"the source language's file " +
                                   FromUtf8(source->name) + L" has no such code");
                continue;
            }
        }
        if (entry.fuzzy) {
            ++fuzzy;
            continue;
        }
        if (entry.str.empty()) {
            ++untranslated;
            continue;
        }
        // FromPoText reverses the export's line-break mapping before the text is encoded into the
        // file's code page.
        const std::wstring wideText = FromUtf8(po::FromPoText(entry.str));
        const auto code = Encode(codePage, wideCode);
        const auto text = Encode(codePage, wideText);
        // The message names the code when the code failed and the text otherwise.
        if (!code || !text) {
            problems.push_back(Where(poFile, entry.line) + shownCode + L"the " + (code ? L"text" : L"code") +
                               L" has characters that code page " + std::to_wstring(codePage) + L" cannot hold");
            continue;
        }
        if (!tqdict::TextReadsBack(wideText)) {
            problems.push_back(Where(poFile, entry.line) + shownCode +
                               L"white space at the start or end of the text (the dictionary trims it)");
            continue;
        }
        const auto old = before.find(*code);
        // Equal bytes count as unchanged and cost no write.
        if (old != before.end() && old->second == *text) {
            ++unchanged;
            continue;
        }
        // A code without any "[code]" in the file gets a new section at the end (the entry
        // writer's rule); those sections are gathered and appended once, so that a large
        // import does not copy the whole file for every text.
        const bool newSection = bytes.find("[" + *code + "]") == std::string::npos;
        // Pending new sections go into the file before an existing section is edited, so the
        // writer sees the same bytes as if each section had been appended at once.
        if (!newSection)
            FlushNewSections(bytes, newSections);
        std::string next;
        // For a new section the writer gets an empty file, so `next` holds only that section,
        // which is then appended to newSections.
        switch (tqdict::SetTextEntry(newSection ? std::string() : bytes, *code, *text, next)) {
        case tqdict::EntryWrite::Written:
            if (newSection)
                newSections += next;
            else
                bytes.swap(next);
            (old == before.end() ? added : changed) += 1;
            changes.push_back((old == before.end() ? L"add " : L"change ") + shownCode);
            break;
        // Refused entries become problems and the loop goes on, so that every one is reported.
        case tqdict::EntryWrite::CodeRefused:
            problems.push_back(Where(poFile, entry.line) + shownCode + L"a code a language file cannot hold");
            break;
        case tqdict::EntryWrite::TextRefused:
            problems.push_back(Where(poFile, entry.line) + shownCode +
                               L"a text a language file cannot hold (a line break after ']' or before '[', or NUL)");
            break;
        // A UTF-16 file refuses every text, so the import stops here before anything is written.
        case tqdict::EntryWrite::FileRefused:
            return Fail(L"dict import-po: " + Join(folder, fileName) + L" is a UTF-16 file; nothing written");
        }
    }
    FlushNewSections(bytes, newSections);
    // A single problem writes nothing, not even the entries that were good.
    if (!problems.empty()) {
        std::wstring report;
        for (const std::wstring& problem : problems)
            report += problem + L"\n";
        Err(report);
        return Fail(L"dict import-po: " + std::to_wstring(problems.size()) + L" texts cannot be imported, nothing written");
    }
    if (!source && sourceId)
        Err(L"tqbase: note: the folder has no file of the source main id " + FromUtf8(catalog.HeaderField(kSourceField)) +
            L"; codes were not checked against it\n");
    if (dryRun) {
        std::wstring list;
        for (const std::wstring& change : changes)
            list += L"would " + change + L"\n";
        Out(list);
    } else if (added + changed > 0 || !existing) {
        if (!WriteBytesReplacing(Join(folder, fileName), bytes, error))
            return Fail(L"dict import-po: " + error);
    }
    OutLine(std::wstring(L"dict import-po: ") + (dryRun ? L"would write " : L"") + FromUtf8(fileName) + L": " +
            std::to_wstring(added) + L" added, " + std::to_wstring(changed) + L" changed, " +
            std::to_wstring(unchanged) + L" unchanged; skipped " + std::to_wstring(fuzzy) + L" fuzzy, " +
            std::to_wstring(untranslated) + L" untranslated, " + std::to_wstring(catalog.obsolete) + L" obsolete");
    return 0;
}

}  // namespace

bool IsPoAction(const std::wstring& action)
{
    return action == L"export-po" || action == L"import-po";
}

const wchar_t* PoHelp()
{
    return kHelp;
}

// Any action other than "export-po" runs Import, so callers check IsPoAction first.
int RunPoAction(const std::wstring& action, const Arguments& args)
{
    return action == L"export-po" ? Export(args) : Import(args);
}

}  // namespace cli
