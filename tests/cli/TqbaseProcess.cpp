// SPDX-License-Identifier: MIT
#include "TqbaseProcess.h"

#include <windows.h>

#include <stdexcept>
#include <thread>

namespace {

// Owns one HANDLE and closes it when destroyed. Null and INVALID_HANDLE_VALUE both count as empty,
// so a failed CreateFileW is never closed.
class Handle
{
public:
    Handle() = default;
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void Close()
    {
        if (m_h && m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
        m_h = nullptr;
    }
    // Writing through this pointer replaces the held handle without closing it, so it is used only
    // on empty handles.
    HANDLE* Out() { return &m_h; }
    HANDLE get() const { return m_h; }

private:
    HANDLE m_h = nullptr;
};

// One argument quoted so that the C runtime's parser gives it back unchanged.
std::wstring Quote(const std::wstring& arg)
{
    // An empty argument is still quoted, as "", so it is not dropped.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are doubled only before a quote, with one more to escape the quote: a\"b
        // becomes "a\\\"b".
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring FromUtf8(const std::string& bytes)
{
    if (bytes.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

std::string ReadAll(HANDLE pipe)
{
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // The loop ends when ReadFile fails or returns nothing. This happens once every write end is
    // closed, that is, when the child exits, since the parent closes its own copies first.
    while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

std::wstring ProgramPath()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    // tqbase.exe is looked up in the same folder as the running test program.
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"tqbase.exe";
}

}  // namespace

// A trailing newline adds no empty last line, but "a\n\nb" keeps the empty middle line.
std::vector<std::wstring> TqbaseRun::ErrLines() const
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find(L'\n', start);
        if (end == std::wstring::npos)
            end = err.size();
        lines.push_back(err.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TqbaseRun RunTqbase(const std::vector<std::wstring>& args)
{
    // Inheritable, so the child receives the pipe write ends and the NUL input.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle outRead, outWrite, errRead, errWrite;
    if (!CreatePipe(outRead.Out(), outWrite.Out(), &inherit, 0) ||
        !CreatePipe(errRead.Out(), errWrite.Out(), &inherit, 0))
        throw std::runtime_error("cannot create pipes");
    // The read ends are not inherited; the child gets only the ends it writes to.
    SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead.get(), HANDLE_FLAG_INHERIT, 0);
    // Input comes from NUL, so a child that reads stdin sees the end at once instead of waiting.
    Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));

    const std::wstring program = ProgramPath();
    std::wstring commandLine = Quote(program);
    for (const std::wstring& arg : args)
        commandLine += L" " + Quote(arg);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = outWrite.get();
    startup.hStdError = errWrite.get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process))
        throw std::runtime_error("cannot start tqbase.exe");
    Handle processHandle(process.hProcess), threadHandle(process.hThread);
    // The parent's write copies must go, or ReadFile would never see the pipes end and the reads
    // would block forever.
    outWrite.Close();
    errWrite.Close();

    std::string errBytes;
    // stderr is drained on its own thread while stdout is read here. A child filling one pipe
    // while the parent blocks on the other would otherwise leave both waiting.
    std::thread errReader([&] { errBytes = ReadAll(errRead.get()); });
    const std::string outBytes = ReadAll(outRead.get());
    errReader.join();
    // The wait comes after both pipes are drained; the exit code is read only once the process has
    // ended.
    WaitForSingleObject(processHandle.get(), INFINITE);

    TqbaseRun run;
    GetExitCodeProcess(processHandle.get(), &run.exitCode);
    run.out = FromUtf8(outBytes);
    run.err = FromUtf8(errBytes);
    return run;
}

// Text is narrowed to UTF-8 for gtest messages.
std::string Narrow(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

std::string Describe(const TqbaseRun& run)
{
    return "exit " + std::to_string(run.exitCode) + "\n--- out:\n" + Narrow(run.out) + "--- err:\n" +
           Narrow(run.err);
}
