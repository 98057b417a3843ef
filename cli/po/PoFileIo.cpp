// SPDX-License-Identifier: MIT
#include "PoFileIo.h"

#include "ErrorText.h"
#include "Win32Handles.h"

#include <windows.h>

namespace cli {

// The size is checked before any allocation. A failed size query gives the same `tooLarge`
// message. FILE_SHARE_WRITE lets the file be read while another program holds it open for writing.
bool ReadBytesUpTo(const std::wstring& path, long long largest, const wchar_t* tooLarge, std::string& bytes,
                   std::wstring& error)
{
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        error = L"cannot open " + path + L": " + ErrorText(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > largest) {
        error = L"cannot read " + path + L": " + tooLarge;
        return false;
    }
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    // A file that shrinks during the read ends with a zero-byte read; resize then drops the unread
    // tail.
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr)) {
            error = L"cannot read " + path + L": " + ErrorText(GetLastError());
            return false;
        }
        if (read == 0)
            break;
        done += read;
    }
    bytes.resize(done);
    return true;
}

bool ReadBytes(const std::wstring& path, std::string& bytes, std::wstring& error)
{
    // A language folder's PO file is a few megabytes; a larger one is not what it seems.
    return ReadBytesUpTo(path, 256ll * 1024 * 1024, L"larger than 256 MB", bytes, error);
}

// The bytes go to path + ".tqbase-new", are flushed, and are then renamed over `path`, so `path`
// holds either its old bytes or all the new ones; on failure the temporary file is deleted.
bool WriteBytesReplacing(const std::wstring& path, const std::string& bytes, std::wstring& error)
{
    const std::wstring temporary = path + L".tqbase-new";
    {
        FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.get() == INVALID_HANDLE_VALUE) {
            error = L"cannot write " + temporary + L": " + ErrorText(GetLastError());
            return false;
        }
        std::size_t done = 0;
        while (done < bytes.size()) {
            DWORD written = 0;
            // Writes go in chunks of at most 1 MiB, so the DWORD count never overflows.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
            // A write that reports success with zero bytes is treated as a failure, so the loop
            // cannot spin forever.
            if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
                error = L"cannot write " + temporary + L": " + ErrorText(GetLastError());
                file.Close();
                DeleteFileW(temporary.c_str());
                return false;
            }
            done += written;
        }
        if (!FlushFileBuffers(file.get())) {
            error = L"cannot write " + temporary + L": " + ErrorText(GetLastError());
            file.Close();
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = L"cannot replace " + path + L": " + ErrorText(GetLastError());
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::wstring> Decode(unsigned codePage, const std::string& bytes)
{
    // MultiByteToWideChar returns 0 for zero-length input, which would look like failure, so empty
    // input is answered before the call.
    if (bytes.empty())
        return std::wstring();
    // With MB_ERR_INVALID_CHARS, bytes the code page does not define make the call fail, which
    // gives nullopt instead of replacement characters.
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        length);
    return text;
}

std::optional<std::string> Encode(unsigned codePage, const std::wstring& text)
{
    if (text.empty())
        return std::string();
    // UTF-8 takes WC_ERR_INVALID_CHARS and needs the used-default pointer to be null. Other pages
    // take WC_NO_BEST_FIT_CHARS, so no character is turned into a look-alike, and they report a
    // default character in usedDefault.
    const bool utf = codePage == CP_UTF8;
    const DWORD flags = utf ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultArg = utf ? nullptr : &usedDefault;
    const int length = WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, usedDefaultArg);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                        usedDefaultArg);
    // Some tables map a character one way only (it encodes, but decodes as another one).
    const auto back = Decode(codePage, bytes);
    if (usedDefault || !back || *back != text)
        return std::nullopt;
    return bytes;
}

}  // namespace cli
