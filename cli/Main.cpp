// SPDX-License-Identifier: MIT
// tqbase: the command-line host of TQBase.dll, for scripts and quick checks. An ordinary
// framework program (application object, AfxWinInit) whose commands call the library.
#include <TQBase.h>

#include "Command.h"
#include "CommandLine.h"
#include "LibraryVersion.h"
#include "Console.h"

#include <new>

namespace {

// The framework's application object. As a global it is constructed before wmain, ahead of
// AfxWinInit.
class CCommandLineApp : public CWinApp
{
public:
    CCommandLineApp() : CWinApp(L"tqbase") {}
};
CCommandLineApp theApp;

// The commands in the order the overview lists them, as pointers to the Command objects that each
// function returns by reference.
std::vector<const cli::Command*> Commands()
{
    return {&cli::RegistryCommand(), &cli::DictionaryCommand(), &cli::DiskCommand(),
            &cli::VersionCommand(), &cli::ServiceCommand()};
}

void PrintOverview()
{
    std::wstring text =
        L"tqbase: the TQBase library from the command line.\n"
        L"\n"
        L"usage: tqbase [--json] <command> [arguments]\n"
        L"       tqbase <command> --help\n"
        L"       tqbase --version\n"
        L"\n"
        L"commands:\n";
    for (const cli::Command* command : Commands()) {
        std::wstring name = command->name;
        // Names are padded to ten columns so that the summaries line up. A longer name would be
        // cut.
        name.resize(10, L' ');
        text += L"  " + name + command->summary + L"\n";
    }
    text +=
        L"\n"
        L"options stand before the command's operands (tqbase reg list --json <key>); from\n"
        L"the first operand on every argument is a value, and \"--\" ends the options.\n"
        L"An action's own options (--dry-run, --host, --sources, ...) follow its first operand.\n"
        L"\n"
        L"translating a host (tqbase dict --help):\n"
        L"  tqbase dict extract <host.exe | file.rc>... [--sources <folder>] --output host.pot\n"
        L"  tqbase dict export-po <folder> <source id> <target id> <file.po>\n"
        L"  (edit the PO file in any PO editor)\n"
        L"  tqbase dict import-po <folder> <target id> <file.po>\n"
        L"  tqbase dict check <folder> --host <host.exe> [--sources <folder>]\n"
        L"--json prints one JSON document on the output instead of the human form.\n"
        L"\n"
        L"exit codes: 0 success, 1 the command failed (reason on the error stream),\n"
        L"            2 bad arguments\n";
    cli::Out(text);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(GetModuleHandleW(nullptr), nullptr, GetCommandLineW(), SW_HIDE);
    // argv[0], the program's name, is skipped, and an argc of 0 gives no arguments.
    const cli::Arguments args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const auto commands = Commands();
    const auto findCommand = [&](const std::wstring& name) -> const cli::Command* {
        for (const cli::Command* command : commands)
            if (name == command->name)
                return command;
        return nullptr;
    };
    // For each name the parser asks whether it is a known command that has actions.
    const cli::CommandLine line = cli::ParseCommandLine(args, [&](const std::wstring& name) {
        const cli::Command* command = findCommand(name);
        return command != nullptr && command->hasAction;
    });
    // The error names the command when one was read, so that BadArguments can point to that
    // command's help.
    if (!line.error.empty())
        return cli::BadArguments(line.error, line.command.empty() ? L"" : line.command);
    const cli::Command* command = line.command.empty() ? nullptr : findCommand(line.command);
    if (!line.command.empty() && !command)
        return cli::BadArguments(L"unknown command \"" + line.command + L"\"", L"");
    // --help prints the named command's help, or the overview when no command was given, and exits
    // with 0.
    if (line.help) {
        if (command)
            cli::Out(command->help);
        else
            PrintOverview();
        return 0;
    }
    // --version prints the library version only when no command is given. With a command the flag
    // is not handled here.
    if (line.version && !command)
        return cli::PrintLibraryVersion(line.json);
    // Plain options with no command are a bad argument (exit code 2).
    if (!command)
        return cli::BadArguments(L"no command given; usage: tqbase [--json] <command> [arguments]", L"");
    // Exceptions from a command become exit code 1 with a one-line reason instead of ending the
    // process.
    try {
        cli::Options options;
        options.json = line.json;
        return command->run(line.words, options);
    } catch (CException* e) {
        // The framework's strings and arrays throw on memory exhaustion or a bad argument.
        const bool memory = dynamic_cast<CMemoryException*>(e) != nullptr;
        // Framework exceptions are heap objects that the catcher must free with Delete, so their
        // kind is read before that.
        e->Delete();
        return cli::Fail(std::wstring(command->name) +
                         (memory ? L": out of memory" : L": the framework refused an argument"));
    } catch (const std::bad_alloc&) {
        // Standard allocation failures, such as those from std::wstring, are reported the same way
        // as the framework's memory exception.
        return cli::Fail(std::wstring(command->name) + L": out of memory");
    }
}
