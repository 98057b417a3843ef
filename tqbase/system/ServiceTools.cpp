// SPDX-License-Identifier: MIT
#include "ServiceTools.h"

#include <windows.h>

#include <vector>

namespace tqbase {

std::wstring SystemFolder()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        UINT length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);   // too small: length is the size needed
    }
}

void RunServiceTools(const std::wstring& serviceName, const ToolLauncher& launch)
{
    const std::wstring folder = SystemFolder();
    if (folder.empty())
        return;   // no full path to start the tools from: start nothing rather than search
    for (const ToolCommand& command : ServiceToolCommands(folder, serviceName)) {
        if (!launch(command))
            return;
    }
}

bool LaunchHiddenProcess(const ToolCommand& command)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets a private copy.
    std::vector<wchar_t> commandLine(command.commandLine.begin(), command.commandLine.end());
    commandLine.push_back(L'\0');
    if (!CreateProcessW(command.application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace tqbase
