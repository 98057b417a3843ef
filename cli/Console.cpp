// SPDX-License-Identifier: MIT
#include "Console.h"

#include "Json.h"

#include <windows.h>

#include <algorithm>

namespace cli {
namespace {

void Write(DWORD which, std::wstring_view text)
{
    HANDLE stream = GetStdHandle(which);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE || text.empty())
        return;
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) {
        // A console takes UTF-16 as it is; write in pieces that its buffer accepts.
        std::size_t done = 0;
        while (done < text.size()) {
            const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
            DWORD written = 0;
            if (!WriteConsoleW(stream, text.data() + done, piece, &written, nullptr) || written == 0)
                return;
            done += written;
        }
        return;
    }
    // Line ends stay LF: the reader is a Unix program or a file.
    const std::string bytes = ToUtf8(text);
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(stream, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                       nullptr) ||
            written == 0)
            return;
        done += written;
    }
}

// A reason stays on one line even when it quotes an argument with line ends.
std::wstring OneLine(std::wstring_view text)
{
    std::wstring line(text);
    for (wchar_t& c : line)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return line;
}

}  // namespace

void Out(std::wstring_view text) { Write(STD_OUTPUT_HANDLE, text); }
void Err(std::wstring_view text) { Write(STD_ERROR_HANDLE, text); }

int Fail(std::wstring_view reason)
{
    Err(L"tqbase: " + OneLine(reason) + L"\n");
    return 1;
}

int BadArguments(std::wstring_view reason, std::wstring_view helpCommand)
{
    const std::wstring help = helpCommand.empty() ? L"tqbase --help" : L"tqbase " + std::wstring(helpCommand) + L" --help";
    Err(L"tqbase: " + OneLine(reason) + L" (see: " + help + L")\n");
    return 2;
}

void OutJson(const Json& document)
{
    // error_handler_t::replace: bytes that are no UTF-8 are written as U+FFFD rather than
    // throwing half-way through the output.
    Out(FromUtf8(document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"));
}

std::string ToUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            size, nullptr, nullptr);
    return bytes;
}

std::wstring FromUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
    std::wstring wide(size > 0 ? size : 0, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

}  // namespace cli
