// SPDX-License-Identifier: MIT
// dict extract: see the help text below, HostScan.h and CodeSet.h.
#include "ExtractCommand.h"

#include "CommandLine.h"
#include "Console.h"
#include "HostScan.h"
#include "LanguageFileCheck.h"
#include "LanguageFolder.h"
#include "PlatformCodePages.h"
#include "PoCatalog.h"
#include "PoCommands.h"
#include "PoFileIo.h"
#include "PoLanguageFile.h"

#include <windows.h>

#include <map>
#include <optional>

namespace cli {
namespace {

// Returned as is by ExtractHelp.
const wchar_t kHelp[] =
    L"usage: tqbase dict extract <host.exe | file.rc>... [--sources <folder>]\n"
    L"           [--keyword <name>[:<n>]]... [--language <folder> <main id>] [--output <file.pot>]\n"
    L"\n"
    L"extract  lists the text codes a host looks up, as a PO template (POT, UTF-8): one entry\n"
    L"        per code, msgctxt = the code, msgid = the code (or, with --language, the\n"
    L"        text of that language's file, as export-po writes a template), and a \"#:\"\n"
    L"        reference for every place the code was found. Read without running the host:\n"
    L"          a program or DLL: its dialogs (titles and control captions), menus and\n"
    L"            string tables, from its resources;\n"
    L"          a resource script (.rc): the same statements (DIALOG, DIALOGEX, MENU,\n"
    L"            MENUEX, STRINGTABLE); #include and other '#' lines are skipped;\n"
    L"          --sources: the codes that C++ files under the folder pass as string\n"
    L"            literals to TranslateCode (L\"...\", \"...\", _T(\"...\"); every literal of\n"
    L"            the argument), and to the host's own wrappers named with --keyword\n"
    L"            (\"AppText\"; \"ShowMessage:2\" when the code is the second argument).\n"
    L"        A code is a caption as the library's translation looks it up: whole, letter\n"
    L"        case, '&' and punctuation included; a menu item's code is its text before a\n"
    L"        tab (the accelerator part stays); empty captions are no code.\n"
    L"        The template goes to the output, or to <file.pot> with --output.\n"
    L"        The options follow the first input (before it they would be tqbase's own).\n";

// The texts of the language file of `mainId` in `folder`, decoded: code -> text.
bool LanguageTexts(const std::wstring& folder, unsigned long mainId, std::map<std::wstring, std::wstring>& texts,
                   std::wstring& error)
{
    // Every file of the folder is read, and the first one whose MAINID equals mainId supplies the
    // texts. Later files with the same id are never looked at.
    std::vector<dictcheck::LanguageFile> files;
    if (!ReadLanguageFolder(folder, files, error))
        return false;
    for (const dictcheck::LanguageFile& file : files) {
        if (po::MainIdOf(file.bytes) != mainId)
            continue;
        // A main id above 0xFFFF cannot be a LANGID, so it gets code page 0 and fails just below,
        // like an id the platform has no ANSI code page for.
        const unsigned codePage =
            mainId <= 0xFFFF ? PlatformCodePages().AnsiCodePageOf(static_cast<unsigned short>(mainId)) : 0;
        if (!codePage) {
            error = L"main id " + std::to_wstring(mainId) + L" names no language with an ANSI code page";
            return false;
        }
        // ReadTexts gives codes and texts as raw bytes, each decoded here in the language's code
        // page.
        for (const auto& [code, text] : dictcheck::ReadTexts(file.bytes)) {
            const auto wideCode = Decode(codePage, code);
            const auto wideText = Decode(codePage, text);
            // A pair is kept only when both its code and its text decode, so a code whose bytes
            // fail is simply missing from the map.
            if (wideCode && wideText)
                texts[*wideCode] = *wideText;
        }
        return true;
    }
    error = L"no language file of main id " + std::to_wstring(mainId) + L" in " + folder;
    return false;
}

}  // namespace

const wchar_t* ExtractHelp() { return kHelp; }

int RunExtract(const Arguments& args)
{
    // This action's own options first (their values are no inputs), then the host's.
    std::wstring output, languageFolder;
    std::optional<unsigned long> languageId;
    Arguments hostArgs;
    // --output and --language take their values here, before ParseHostOptions runs, so a value
    // such as "--sources" after --output is a file name, not an option. Given twice, the later one
    // wins.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == L"--output") {
            if (i + 1 >= args.size())
                return BadArguments(L"dict extract: --output needs a file", L"dict");
            output = args[++i];
        } else if (args[i] == L"--language") {
            // --language needs two further arguments, so i + 2 must still be inside the list.
            if (i + 2 >= args.size())
                return BadArguments(L"dict extract: --language needs a folder and a main id", L"dict");
            languageFolder = args[++i];
            languageId = ParseMainId(args[++i]);
            if (!languageId)
                return BadArguments(L"dict extract: \"" + args[i] + L"\" is not a main id (0 to 4294967295)", L"dict");
        } else {
            hostArgs.push_back(args[i]);
        }
    }
    extract::HostScanOptions options;
    Arguments rest;
    std::wstring error;
    // With takeInputs, every argument not starting with "--" becomes an input. Any "--" argument
    // ParseHostOptions does not know comes back in rest and is rejected as unknown.
    if (!extract::ParseHostOptions(hostArgs, true, options, rest, error))
        return BadArguments(L"dict extract: " + error, L"dict");
    if (!rest.empty())
        return BadArguments(L"dict extract: unknown option \"" + rest.front() + L"\"", L"dict");
    if (options.inputs.empty() && options.sources.empty())
        return BadArguments(L"dict extract: give a program, a resource script (.rc) or --sources", L"dict");

    std::map<std::wstring, std::wstring> sourceTexts;
    // The language file is read before the host is scanned, so a bad folder or main id fails
    // before any input is opened.
    if (languageId && !LanguageTexts(languageFolder, *languageId, sourceTexts, error))
        return Fail(L"dict extract: " + error);
    extract::HostScan scan;
    if (!extract::ScanHost(options, scan, error))
        return Fail(L"dict extract: " + error);
    // Scan warnings, such as resource script errors, are printed as notes and do not stop the run.
    for (const std::wstring& warning : scan.warnings)
        Err(L"tqbase: note: " + warning + L"\n");

    po::Catalog catalog;
    // The POT header names the first input, or the sources folder when only --sources was given.
    const std::wstring project = options.inputs.empty() ? options.sources : options.inputs.front();
    catalog.header = PoHeader(project, languageId, std::nullopt);
    std::size_t withText = 0;
    // Entries follow the CodeSet's first-found order. A code with no text in the language map gets
    // itself as msgid.
    for (const extract::FoundCode& found : scan.codes.Codes()) {
        po::Entry entry;
        entry.context = ToUtf8(found.code);
        const auto text = sourceTexts.find(found.code);
        // The bool adds 0 or 1, counting the codes that found a language text.
        withText += text != sourceTexts.end();
        entry.id = po::ToPoText(ToUtf8(text != sourceTexts.end() ? text->second : found.code));
        entry.references = found.references;
        catalog.entries.push_back(std::move(entry));
    }
    const std::string bytes = po::Write(catalog);
    std::wstring summary = L"dict extract: " + std::to_wstring(scan.codes.Size()) + L" codes";
    if (languageId)
        summary += L", " + std::to_wstring(withText) + L" with a text of main id " + std::to_wstring(*languageId);
    // Without --output the template goes to standard output and the summary to the error stream,
    // so the output holds only the POT.
    if (output.empty()) {
        Out(FromUtf8(bytes));
        Err(L"tqbase: " + summary + L"\n");
        return 0;
    }
    if (!WriteBytesReplacing(output, bytes, error))
        return Fail(L"dict extract: " + error);
    OutLine(summary + L", to " + output);
    return 0;
}

}  // namespace cli
