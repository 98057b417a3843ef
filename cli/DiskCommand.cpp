// SPDX-License-Identifier: MIT
// disk <path>: size and free space of the drive of a path, as byte counts and as the
// library's size texts.
#include <TQBase.h>

#include "Command.h"
#include "Console.h"
#include "Json.h"

#include <cwctype>

namespace cli {
namespace {

const wchar_t kHelp[] =
    L"usage: tqbase disk [--json] <path>\n"
    L"\n"
    L"Total size and free space of the drive that <path> is on (its first character names\n"
    L"the drive: C:\\Data, C: and C all ask about C:\\). Prints:\n"
    L"  drive C:\\\n"
    L"  total <bytes> bytes, <size text>\n"
    L"  free  <bytes> bytes, <size text>\n"
    L"Fails when the drive cannot be read (missing or not ready).\n";

// Trim works in place, so it is applied to a copy, and the library's size texts are shown without
// surrounding white space.
std::wstring Trimmed(const CString& text)
{
    CString copy = text;
    copy.Trim();
    return static_cast<const wchar_t*>(copy);
}

int Run(const Arguments& args, const Options& options)
{
    if (args.size() != 1)
        return BadArguments(L"disk: give one path", L"disk");
    const std::wstring& path = args[0];
    // iswalpha also accepts letters beyond ASCII, and the test against 'z' keeps only A-Z and a-z.
    // So "c:\x" asks about C:\.
    if (path.empty() || !std::iswalpha(path[0]) || path[0] > L'z')
        return BadArguments(L"disk: \"" + path + L"\" does not begin with a drive letter", L"disk");
    const std::wstring drive = std::wstring(1, static_cast<wchar_t>(std::towupper(path[0]))) + L":\\";
    const CString arg(path.c_str());
    const long long total = GetDiskTotalSpace(arg);
    // A total of 0 or less is taken as a drive that cannot be read, and the free space is then not
    // asked for.
    if (total <= 0)
        return Fail(L"disk: drive " + drive + L" cannot be read (missing or not ready)");
    const long long free = GetDiskFreeSpaceW(arg);
    if (options.json) {
        OutJson({{"drive", JsonText(drive)}, {"total", total}, {"totalText", JsonText(Trimmed(GetDiskTotalSpaceString(arg)))},
                 {"free", free}, {"freeText", JsonText(Trimmed(GetDiskFreeSpaceString(arg)))}});
        return 0;
    }
    OutLine(L"drive " + drive);
    OutLine(L"total " + std::to_wstring(total) + L" bytes, " + Trimmed(GetDiskTotalSpaceString(arg)));
    OutLine(L"free  " + std::to_wstring(free) + L" bytes, " + Trimmed(GetDiskFreeSpaceString(arg)));
    return 0;
}

}  // namespace

const Command& DiskCommand()
{
    static const Command command{L"disk", L"size and free space of a drive", kHelp, false, Run};
    return command;
}

}  // namespace cli
