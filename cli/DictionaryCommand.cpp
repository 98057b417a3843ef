// SPDX-License-Identifier: MIT
// dict check: the translator's check of a language folder (see LanguageFileCheck.h).
// dict translate: a code's text from a dictionary of the library loaded from the folder
// (as LoadDictionarys loads one), found by its records (DictionaryLookup.h).
#include <TQBase.h>

#include "Command.h"
#include "CommandLine.h"
#include "Console.h"
#include "DictionaryLookup.h"
#include "Json.h"
#include "LanguageFolder.h"
#include "PlatformCodePages.h"
#include "po/PoCommands.h"
#include "extract/ExtractCommand.h"
#include "extract/HostScan.h"
#include "HostCodeCheck.h"

#include <optional>

namespace cli {
namespace {

// Help of the check and translate actions. DictionaryCommand appends the extract and PO help after
// a blank line, which is why the third usage line points "below".
const wchar_t kHelp[] =
    L"usage: tqbase dict check [--json] <folder> [--host <host.exe | file.rc>]...\n"
    L"           [--sources <folder>] [--keyword <name>[:<n>]]...\n"
    L"       tqbase dict translate [--json] <folder> <code> [<main id>]\n"
    L"       tqbase dict extract | export-po | import-po ...  (below)\n"
    L"\n"
    L"check   reads every language file (*.ini) of the folder as the dictionary reads it\n"
    L"        and reports, each with file and line:\n"
    L"          bare-lf            lines ended by LF alone (CR LF is needed)\n"
    L"          utf16-file         a UTF-16 file (the dictionary reads no text of it)\n"
    L"          missing-main-id    no MAINID in the first [DICTIONARY_MAINID] section\n"
    L"          bad-main-id        a MAINID read as another number than it shows\n"
    L"                             (\"1033 ; English\" is fine, \"20x52\" is read as 20)\n"
    L"          duplicate-main-id  a main id given twice, or shared by two files\n"
    L"          no-text-entry      a section without a \"1=\" entry (or one that a\n"
    L"                             comment line above it takes in)\n"
    L"          text-after-header  a header line with text after its ']' (or no ']')\n"
    L"          indented-header    white space before a header's '[': no header\n"
    L"          duplicate-code     a code given twice in one file\n"
    L"          duplicate-entry    a second \"1=\" entry in a section replacing the first\n"
    L"          comment-in-text    a note or separator line below a text: part of it\n"
    L"          entry-in-text      a \"1=\" line below a text (an original kept above its\n"
    L"                             translation): part of the text\n"
    L"          ignored-line       a line that belongs to no text (after a text line\n"
    L"                             that ends with ']', which ends the text)\n"
    L"          missing-code       a code that another language has a text for\n"
    L"          format-mismatch    printf-style directives (%d, %s, ...) that differ from\n"
    L"                             the same text in the folder's first file (name order)\n"
    L"          format-unsupported numbered directives (%1$s), which the framework's\n"
    L"                             Format prints as \"$s\"\n"
    L"          utf8-text          UTF-8 text in a file whose code page is not UTF-8\n"
    L"          code-page          bytes that the file's code page does not define\n"
    L"        A file's code page is the default ANSI code page of the language whose\n"
    L"        language id is its main id (1033: 1252, 2052: 936, ...); a main id that is\n"
    L"        no such language gets a note (unknown-code-page), not a problem.\n"
    L"        With --host (the host's programs or resource scripts, read as dict extract\n"
    L"        reads them; --sources and --keyword as there) it also reports:\n"
    L"          host-code-missing  a code the host looks up that the file has no text\n"
    L"                             for (in place of missing-code for that code)\n"
    L"          unused-code        a code the host never looks up: not in its resources,\n"
    L"                             not passed to the translation, and no string literal\n"
    L"                             of its sources; only with --sources, and a note (a\n"
    L"                             code made at run time is used all the same)\n"
    L"        The library's own codes (TQBASE_..., see SetLibraryLanguage) are neither\n"
    L"        required nor unused; the main-id section is no code.\n"
    L"        Exit code 1 when it found a problem, 0 when the folder is clean.\n"
    L"\n"
    L"translate  loads the folder into a dictionary of the library and prints the text\n"
    L"        of <code> in the language file of <main id> (e.g. 1033, 2052), or, without a\n"
    L"        main id, in the first loaded file that has it (a text equal to its code\n"
    L"        counts). Lines of a multi-line text are printed with LF ends. Fails when no\n"
    L"        file holds the code. The library reads language files in the process's\n"
    L"        ANSI code page, which the locale chooses: when the answering file's language\n"
    L"        needs another code page and the text is not plain ASCII, it fails and names\n"
    L"        the locale to run it under (scripts/tqbase.sh: TQ_LOCALE=zh_CN.UTF-8 for\n"
    L"        code page 936) rather than print a garbled text.\n"
    L"\n"
    L"With --json each action prints one JSON document (check: its findings).\n";

// A code as the file holds it, decoded in the file's code page, on one line: a header that
// took in the lines below it has line ends in its code, shown as \r and \n, and only its
// start is shown.
std::wstring DisplayCode(const std::string& code, unsigned codePage, bool shortened = true)
{
    // Code page 0 means a file whose code page is unknown, and its code is then decoded in the
    // process's ANSI code page.
    const UINT page = codePage ? codePage : CP_ACP;
    // The first call only measures the UTF-16 length. It returns 0 both for an empty code and for
    // bytes it cannot convert, and either case yields an empty text rather than a negative size.
    const int length = MultiByteToWideChar(page, 0, code.data(), static_cast<int>(code.size()), nullptr, 0);
    std::wstring text(length > 0 ? length : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(page, 0, code.data(), static_cast<int>(code.size()), text.data(), length);
    // The JSON form takes the whole code, since the JSON library escapes its line ends itself.
    if (!shortened)
        return text;
    // At most 40 decoded characters are taken, and each control character becomes a two-character
    // escape, so the shown text can be longer. For example, a code of 50 characters shows its
    // first 40, escapes expanded, followed by "...".
    constexpr std::size_t kShown = 40;
    std::wstring shown;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        switch (text[i]) {
        case L'\r': shown += L"\\r"; break;
        case L'\n': shown += L"\\n"; break;
        case L'\t': shown += L"\\t"; break;
        case L'\0': shown += L"\\0"; break;
        default: shown += text[i];
        }
    }
    if (text.size() > kShown)
        shown += L"...";
    return shown;
}

// dict check reads the folder, runs the language checks and, with --host, adds the findings
// against the host's codes. It prints them as JSON or one line each, and returns 1 when any
// finding counts as a problem (notes do not) and 0 otherwise.
int Check(const Arguments& arguments, const Options& options)
{
    // --host <program>, and the options of dict extract for the host's sources.
    extract::HostScanOptions host;
    Arguments rest, args;
    std::wstring error;
    if (!extract::ParseHostOptions(arguments, false, host, rest, error))
        return BadArguments(L"dict check: " + error, L"dict");
    // ParseHostOptions leaves --host in the rest, and each --host takes the next word as an input.
    // A --host at the end has no value, so it stays a positional word and makes the one-folder
    // test below fail.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == L"--host" && i + 1 < rest.size())
            host.inputs.push_back(rest[++i]);
        else
            args.push_back(rest[i]);
    }
    if (args.size() != 1)
        return BadArguments(L"dict check: give one folder", L"dict");
    // --sources and --keyword only serve the host scan, so without any --host they are rejected
    // with exit code 2 rather than ignored.
    if (host.inputs.empty() && (!host.sources.empty() || !host.keywords.empty()))
        return BadArguments(L"dict check: --sources and --keyword go with --host", L"dict");
    std::vector<dictcheck::LanguageFile> files;
    if (!ReadLanguageFolder(args[0], files, error))
        return Fail(L"dict check: " + error);
    if (files.empty())
        return Fail(L"dict check: no language files (*.ini) in " + args[0]);
    // The count is taken here because the branch without a host moves `files` into the check.
    const std::size_t fileCount = files.size();
    const PlatformCodePages codePages;
    std::vector<dictcheck::Finding> findings;
    if (host.inputs.empty()) {
        findings = dictcheck::CheckLanguageFolder(std::move(files), codePages);
    } else {
        extract::HostScan scan;
        if (!extract::ScanHost(host, scan, error))
            return Fail(L"dict check: " + error);
        // Scan warnings go to the error stream as notes and do not change the exit code.
        for (const std::wstring& warning : scan.warnings)
            Err(L"tqbase: note: " + warning + L"\n");
        dictcheck::HostCodes codes;
        // Each code the host looks up is recorded with the first of its references.
        for (const extract::FoundCode& found : scan.codes.Codes())
            codes.used.emplace(found.code, found.references.front());
        codes.literals = std::move(scan.literals);
        codes.sourcesRead = scan.sourcesRead;
        // The library's own codes are passed so that they count as neither required nor unused.
        codes.libraryCodes.insert(extract::LibraryCodes().begin(), extract::LibraryCodes().end());
        // Here `files` is passed to both calls and not moved, because AddHostFindings needs the
        // files again after the folder check.
        findings = dictcheck::AddHostFindings(dictcheck::CheckLanguageFolder(files, codePages), files, codes, codePages);
    }

    // Only findings whose kind IsProblem reports decide the exit code. Notes such as
    // unknown-code-page are reported but not counted.
    std::size_t problems = 0;
    for (const dictcheck::Finding& finding : findings)
        if (dictcheck::IsProblem(finding.problem))
            ++problems;
    // The JSON document holds every finding, notes included, each with an isProblem flag so that a
    // script can filter them. Its exit code follows the same rule as the human form.
    if (options.json) {
        Json document;
        document["folder"] = JsonText(args[0]);
        document["files"] = fileCount;
        document["problems"] = problems;
        document["findings"] = Json::array();
        for (const dictcheck::Finding& finding : findings) {
            Json item;
            item["file"] = finding.file;
            item["line"] = finding.line;
            item["problem"] = dictcheck::ProblemName(finding.problem);
            item["isProblem"] = dictcheck::IsProblem(finding.problem);
            item["code"] = JsonText(DisplayCode(finding.code, finding.codePage, false));
            item["message"] = finding.message;
            document["findings"].push_back(std::move(item));
        }
        OutJson(document);
        return problems ? 1 : 0;
    }

    std::wstring report;
    for (const dictcheck::Finding& finding : findings) {
        report += FromUtf8(finding.file);
        // A line of 0 is left out, giving "file: problem: message".
        if (finding.line)
            report += L":" + std::to_wstring(finding.line);
        report += L": " + FromUtf8(dictcheck::ProblemName(finding.problem)) + L": ";
        // Findings without a code get no bracketed part. The shortened display keeps a code that
        // holds line ends on one line.
        if (!finding.code.empty())
            report += L"[" + DisplayCode(finding.code, finding.codePage) + L"] ";
        report += FromUtf8(finding.message) + L"\n";
    }
    Out(report);
    const std::wstring files_ = std::to_wstring(fileCount) + (fileCount == 1 ? L" file" : L" files");
    // The report goes to the output stream and the count to the error stream through Fail, e.g.
    // "tqbase: dict check: 3 problems in 2 files" with exit code 1.
    if (problems)
        return Fail(L"dict check: " + std::to_wstring(problems) +
                    (problems == 1 ? L" problem in " : L" problems in ") + files_);
    OutLine(L"dict check: " + files_ + L", no problems");
    return 0;
}

// The locale whose ANSI code page is that of the language `mainId`, as Wine takes it
// ("zh_CN.UTF-8"); empty when the platform cannot name it.
std::wstring LocaleOf(unsigned long mainId)
{
    // A language id is 16 bits, so a larger main id names no locale. The empty answer makes the
    // caller name the code page instead.
    if (mainId > 0xFFFF)
        return {};
    const LCID locale = MAKELCID(static_cast<LANGID>(mainId), SORT_DEFAULT);
    wchar_t language[16] = {}, country[16] = {};
    if (!GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, language, 16) ||
        !GetLocaleInfoW(locale, LOCALE_SISO3166CTRYNAME, country, 16))
        return {};
    // For 2052 the two ISO names give "zh_CN.UTF-8". If either call fails because the platform
    // does not know the id, the result is the empty text.
    return std::wstring(language) + L"_" + country + L".UTF-8";
}

// True when no UTF-16 unit is 0x80 or above. Such a text reads the same in every ANSI code page,
// so Translate's code-page test lets it through.
bool IsAscii(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] >= 0x80)
            return false;
    return true;
}

// dict translate checks the folder itself first, then loads it into a LookupDictionary and prints
// the text found. It refuses a non-ASCII text read in a code page other than its file's.
int Translate(const Arguments& args, const Options& options)
{
    // It takes two or three operands (folder, code and an optional main id), and an empty code is
    // rejected.
    if (args.size() < 2 || args.size() > 3 || args[1].empty())
        return BadArguments(L"dict translate: give a folder, a code and optionally a main id", L"dict");
    const std::wstring& folder = args[0];
    const std::wstring& code = args[1];
    const bool byMainId = args.size() == 3;
    // Without a main id, 0 fills the place and the lookup searches all files (searchAll), so that
    // 0 is never looked up. A main id that cannot be parsed gives an empty optional and exit code
    // 2.
    const auto mainId = byMainId ? ParseMainId(args[2]) : std::optional<unsigned long>(0);
    if (!mainId)
        return BadArguments(L"dict translate: \"" + args[2] + L"\" is not a main id (0 to 4294967295)",
                            L"dict");
    // The dictionary tells a user about a missing or empty folder with a message box; a
    // command says so in its reason, before any box could come up.
    std::vector<dictcheck::LanguageFile> files;
    std::wstring error;
    // Reading the files first gives a one-line reason for a missing folder or one without *.ini
    // files, where the dictionary would show a message box.
    if (!ReadLanguageFolder(folder, files, error))
        return Fail(L"dict translate: " + error);
    if (files.empty())
        return Fail(L"dict translate: no language files (*.ini) in " + folder);

    // The folder has *.ini files at this point, yet the dictionary may still hold none of them.
    // That case fails here rather than as a missing code.
    LookupDictionary dictionary(CString(folder.c_str()));
    if (dictionary.IsEmpty())
        return Fail(L"dict translate: no language file of " + folder + L" could be loaded");
    // With no main id, !byMainId makes Lookup take the first file in its walking order that holds
    // the code, and a text equal to its code counts as found.
    const DictionaryAnswer answer = dictionary.Lookup(CString(code.c_str()), *mainId, !byMainId);
    if (!answer.found)
        return Fail(L"dict translate: no text for " + code +
                    (byMainId ? L" in the language file of main id " + args[2] : std::wstring(L" in " + folder)));
    const std::wstring file = static_cast<const wchar_t*>(answer.file);
    // The library reads every file in this process's ANSI code page. A text of a file
    // written in another one comes out garbled: printing it as the result would be wrong.
    // ASCII reads the same in every ANSI code page.
    const unsigned codePage =
        answer.mainId <= 0xFFFF ? PlatformCodePages().AnsiCodePageOf(static_cast<unsigned short>(answer.mainId)) : 0;
    // Example: a Chinese text answered by main id 2052 (code page 936) in a process of code page
    // 1252 fails and names the locale to use, whereas a text of only ASCII characters from the
    // same file is printed.
    if (codePage != 0 && codePage != GetACP() && !IsAscii(answer.text)) {
        const std::wstring locale = LocaleOf(answer.mainId);
        return Fail(L"dict translate: the text of " + code + L" is in " + file + L" (main id " +
                    std::to_wstring(answer.mainId) + L"), written in code page " + std::to_wstring(codePage) +
                    L", but this process reads language files in code page " + std::to_wstring(GetACP()) +
                    L"; run it under " + (locale.empty() ? L"a locale of code page " + std::to_wstring(codePage)
                                                          : L"the locale " + locale) +
                    L" (scripts/tqbase.sh: TQ_LOCALE=" + (locale.empty() ? L"..." : locale) + L")");
    }
    std::wstring shown = static_cast<const wchar_t*>(answer.text);
    // Each CR LF becomes LF by erasing its CR, so "a\r\nb" prints as "a\nb". A lone CR is kept.
    for (std::size_t at; (at = shown.find(L"\r\n")) != std::wstring::npos;)
        shown.erase(at, 1);
    if (options.json) {
        // mainId is that of the file that answered, which can differ from the requested one only
        // when no main id was given.
        OutJson({{"code", JsonText(code)}, {"text", JsonText(shown)}, {"mainId", answer.mainId},
                 {"file", JsonText(file)}});
        return 0;
    }
    OutLine(shown);
    return 0;
}

// Dispatches on the first word as the action and hands that action the words after it. Extract and
// the PO actions run in their own modules.
int Run(const Arguments& args, const Options& options)
{
    if (args.empty())
        return BadArguments(L"dict: no action given (check, translate, extract, export-po, import-po)", L"dict");
    const Arguments rest(args.begin() + 1, args.end());
    if (args[0] == L"check")
        return Check(rest, options);
    if (args[0] == L"translate")
        return Translate(rest, options);
    if (args[0] == L"extract")
        return RunExtract(rest);
    if (IsPoAction(args[0]))
        return RunPoAction(args[0], rest);
    // Any other action is a bad argument (exit code 2), and the reason lists the five actions.
    return BadArguments(L"dict: unknown action \"" + args[0] + L"\" (check, translate, extract, export-po, import-po)", L"dict");
}

}  // namespace

const Command& DictionaryCommand()
{
    // Built once, on the first call. The Command keeps help.c_str(), which stays valid because the
    // string is static and never changed.
    static const std::wstring help = std::wstring(kHelp) + L"\n" + ExtractHelp() + L"\n" + PoHelp();
    // true marks dict as a command with actions, which the parser callback in wmain asks about.
    static const Command command{L"dict", L"language files: check, translate a code, extract a host's codes, PO files",
                                 help.c_str(), true, Run};
    return command;
}

}  // namespace cli
