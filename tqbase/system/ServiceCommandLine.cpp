// SPDX-License-Identifier: MIT
#include "ServiceCommandLine.h"

namespace tqbase {

std::wstring QuoteCommandLineArgument(const std::wstring& argument)
{
    std::wstring quoted;
    quoted.reserve(argument.size() + 2);
    quoted += L'"';
    size_t backslashes = 0;
    for (wchar_t ch : argument) {
        if (ch == L'\\') {
            ++backslashes;
            continue;
        }
        if (ch == L'"') {
            // The backslashes before a quote are doubled, and one more escapes the quote.
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += ch;
    }
    // A trailing run would otherwise escape the closing quote.
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

namespace {

ToolCommand Tool(const std::wstring& folder, const wchar_t* exeName, const std::wstring& arguments)
{
    std::wstring application = folder;
    if (!application.empty() && application.back() != L'\\' && application.back() != L'/')
        application += L'\\';
    application += exeName;
    // A folder name cannot hold a quote, so plain quotes around the path are enough.
    return {application, L"\"" + application + L"\" " + arguments};
}

}  // namespace

std::vector<ToolCommand> ServiceToolCommands(const std::wstring& systemFolder,
                                             const std::wstring& serviceName)
{
    const std::wstring name = QuoteCommandLineArgument(serviceName);
    return {Tool(systemFolder, L"sc.exe", L"config " + name + L" start= auto"),
            Tool(systemFolder, L"net.exe", L"start " + name)};
}

}  // namespace tqbase
