// SPDX-License-Identifier: MIT
// PoFileIo.h - whole files in and out, and text between wide characters and a code page.
#pragma once

#include <optional>
#include <string>

namespace cli {

// The whole file; false with the reason in `error` when it cannot be opened or read, or
// holds more than `largest` bytes (the reason then ends in `tooLarge`).
bool ReadBytesUpTo(const std::wstring& path, long long largest, const wchar_t* tooLarge, std::string& bytes,
                   std::wstring& error);
// A PO file whole: at most 256 MB.
bool ReadBytes(const std::wstring& path, std::string& bytes, std::wstring& error);
// Writes the bytes to a temporary file beside `path` and then moves it over `path`, so that
// a failed write leaves the old file whole.
bool WriteBytesReplacing(const std::wstring& path, const std::string& bytes, std::wstring& error);

// The bytes decoded in the code page; nothing when a byte sequence is not a character of it.
std::optional<std::wstring> Decode(unsigned codePage, const std::string& bytes);
// The text in the code page; nothing when a character has no exact form there (no best-fit
// substitutes, no default character) or does not decode back the same.
std::optional<std::string> Encode(unsigned codePage, const std::wstring& text);

}  // namespace cli
