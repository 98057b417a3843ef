// SPDX-License-Identifier: MIT
#include "LinkSwapper.h"

#include "ScratchFolder.h"

#include <cstdio>

namespace {

// How long, in milliseconds, each wait for an answer from the swapper lasts.
constexpr DWORD kAnswerTime = 30000;

bool Exists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

void Touch(const CString& path)
{
    HANDLE h = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
}

}  // namespace

LinkSwapper::LinkSwapper(const CString& raceFolder, const std::string& form, unsigned seed) : m_folder(raceFolder)
{
    // Control files left over from an earlier run are removed first, so a stale "idle" is not
    // taken as the answer.
    DeleteFileW(Control(L"quit"));
    DeleteFileW(Control(L"go"));
    DeleteFileW(Control(L"idle"));
    std::string folder = UnixFileName(m_folder);
    // Without a Unix path the swapper is never started and Started() stays false.
    if (folder.empty())
        return;
    if (!StartUnixProgram(std::string(TQ_LINK_SWAPPER) + " \"" + folder + "\" " + form + " " + std::to_string(seed)))
        return;
    m_started = WaitFor(L"idle", kAnswerTime);
}

LinkSwapper::~LinkSwapper()
{
    DeleteFileW(Control(L"go"));
    Touch(Control(L"quit"));
    // It removes its "idle" file on the way out.
    for (int waited = 0; waited < 5000 && Exists(Control(L"idle")); waited += 10)
        Sleep(10);
    DeleteFileW(Control(L"quit"));
}

bool LinkSwapper::WaitFor(const wchar_t* name, DWORD milliseconds) const
{
    const DWORD start = GetTickCount();
    while (!Exists(Control(name))) {
        // Unsigned subtraction keeps the elapsed time correct even when GetTickCount wraps around.
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(1);
    }
    return true;
}

bool LinkSwapper::Go()
{
    Touch(Control(L"go"));
    return WaitFor(L"running", kAnswerTime);
}

bool LinkSwapper::Stop(SwapFigures& figures)
{
    // Removing "go" is the request to stop; the answer is the next "idle".
    DeleteFileW(Control(L"go"));
    if (!WaitFor(L"idle", kAnswerTime))
        return false;
    std::string text = ReadWholeFile(Control(L"idle"));
    // The first line must supply all five figures, or the answer counts as failed.
    if (std::sscanf(text.c_str(), "swaps=%ld left=%ld changed=%ld made=%ld moved=%ld", &figures.swaps, &figures.left,
                    &figures.changed, &figures.made, &figures.moved) != 5)
        return false;
    figures.deleted.clear();
    size_t line = text.find('\n');
    // Each later line is one deleted name; the check on line + 1 stops a trailing newline from
    // adding an empty entry.
    while (line != std::string::npos && line + 1 < text.size()) {
        size_t next = text.find('\n', line + 1);
        figures.deleted.push_back(text.substr(line + 1, next == std::string::npos ? std::string::npos : next - line - 1));
        line = next;
    }
    return true;
}
