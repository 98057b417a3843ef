// SPDX-License-Identifier: MIT
// version <file>: the description, version and company texts of a file's version
// resource, as the library reads and normalises them.
#include <TQBase.h>

#include "Command.h"
#include "Console.h"
#include "Json.h"

namespace cli {
namespace {

const wchar_t kHelp[] =
    L"usage: tqbase version [--json] <file>\n"
    L"\n"
    L"The version texts of an executable, library or driver, as the library reads them\n"
    L"(first translation only; commas become dots and spaces zeros):\n"
    L"  description <FileDescription>\n"
    L"  version     <FileVersion>\n"
    L"  company     <CompanyName>\n"
    L"A text the file lacks shows as (none). Fails when the file is missing or has none\n"
    L"of the three. With --json: an object with \"file\" and the three texts (null\n"
    L"for one the file lacks).\n";

// Takes exactly one non-empty argument, the file whose version resource is read.
int Run(const Arguments& args, const Options& options)
{
    if (args.size() != 1 || args[0].empty())
        return BadArguments(L"version: give one file", L"version");
    std::wstring file = args[0];
    // Checked first so that a missing path or a directory gets its own message instead of "has no
    // version texts".
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Fail(L"version: no file " + file);
    // Each label is padded to the same width so the values line up in the human form; the same
    // label, cut at its first space, is the JSON key.
    struct Text { const wchar_t* label; bool (*read)(wchar_t*, CString&); };
    const Text texts[] = {{L"description ", TQGetFileDescriptionW},
                          {L"version     ", TQGetFileVersionW},
                          {L"company     ", TQGetFileCompanyW}};
    std::wstring report;
    Json document;
    document["file"] = JsonText(file);
    bool any = false;
    for (const Text& text : texts) {
        CString value;
        // The readers take a writable wchar_t*, which is why `file` is a copy and data() is
        // passed.
        const bool found = text.read(file.data(), value);
        any = any || found;
        report += std::wstring(text.label) + (found ? static_cast<const wchar_t*>(value) : L"(none)") + L"\n";
        std::wstring key = text.label;
        // Cuts the label at its first space: "description " becomes the key "description".
        key.erase(key.find(L' '));
        document[JsonText(key)] = found ? Json(JsonText(static_cast<const wchar_t*>(value))) : Json(nullptr);
    }
    // The command fails only when all three texts are missing; one found text is enough to print
    // the report with (none) for the others.
    if (!any)
        return Fail(L"version: " + file + L" has no version texts");
    // Both forms are built in the loop; only one is printed.
    if (options.json)
        OutJson(document);
    else
        Out(report);
    return 0;
}

}  // namespace

const Command& VersionCommand()
{
    static const Command command{L"version", L"version texts of a file", kHelp, false, Run};
    return command;
}

}  // namespace cli
