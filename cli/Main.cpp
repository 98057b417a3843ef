// tqbase: the command-line host of TQBase.dll, for scripts and quick checks. An ordinary
// framework program (application object, AfxWinInit) whose commands call the library.
#include <TQBase.h>

#include "Command.h"
#include "Console.h"

#include <new>

namespace {

class CCommandLineApp : public CWinApp
{
public:
    CCommandLineApp() : CWinApp(L"tqbase") {}
};
CCommandLineApp theApp;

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
        L"usage: tqbase <command> [arguments]\n"
        L"       tqbase <command> --help\n"
        L"\n"
        L"commands:\n";
    for (const cli::Command* command : Commands()) {
        std::wstring name = command->name;
        name.resize(10, L' ');
        text += L"  " + name + command->summary + L"\n";
    }
    text +=
        L"\n"
        L"exit codes: 0 success, 1 the command failed (reason on the error stream),\n"
        L"            2 bad arguments\n";
    cli::Out(text);
}

}  // namespace

bool cli::IsHelp(const std::wstring& arg)
{
    return arg == L"--help" || arg == L"-h" || arg == L"/?" || arg == L"help";
}

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(GetModuleHandleW(nullptr), nullptr, GetCommandLineW(), SW_HIDE);
    cli::Arguments args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    if (args.empty())
        return cli::BadArguments(L"no command given", L"");
    if (cli::IsHelp(args[0])) {
        PrintOverview();
        return 0;
    }
    for (const cli::Command* command : Commands()) {
        if (args[0] != command->name)
            continue;
        const cli::Arguments rest(args.begin() + 1, args.end());
        for (const std::wstring& arg : rest)
            if (arg == L"--help" || arg == L"-h" || arg == L"/?") {
                cli::Out(command->help);
                return 0;
            }
        try {
            return command->run(rest);
        } catch (CException* e) {
            // The framework's strings and arrays throw on memory exhaustion or a bad argument.
            const bool memory = dynamic_cast<CMemoryException*>(e) != nullptr;
            e->Delete();
            return cli::Fail(std::wstring(command->name) +
                             (memory ? L": out of memory" : L": the framework refused an argument"));
        } catch (const std::bad_alloc&) {
            return cli::Fail(std::wstring(command->name) + L": out of memory");
        }
    }
    return cli::BadArguments(L"unknown command \"" + args[0] + L"\"", L"");
}
