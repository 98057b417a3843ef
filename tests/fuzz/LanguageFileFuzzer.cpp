// SPDX-License-Identifier: MIT
// libFuzzer target for the byte-level language-file reader (LanguageFileParser): cuts the
// input into chunks and collects its texts, as the dictionary does with a mapped file.
// Built natively with AddressSanitizer and UndefinedBehaviorSanitizer; besides memory
// and arithmetic faults it stops on a broken rule of the reader:
// - the cut copy is never longer than the input and is written only within it;
// - no stored text has an empty code or the main-id section's name;
// - cutting only ever turns a CR LF into one NUL, so the copy's length is the input's
//   length less one byte per cut, and its bytes are the input's with those NULs.
#include "LanguageFileParser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Each byte as the character of the same number, as code page 1252 does for most bytes.
class ByteDecoder final : public tqdict::ChunkDecoder
{
public:
    void Decode(const unsigned char* chunk, size_t length, std::wstring& text) override
    {
        text.assign(chunk, chunk + length);
    }
};

class CheckingSink final : public tqdict::TextSink
{
public:
    void Store(const std::wstring& code, const std::wstring& text) override
    {
        if (code.empty() || tqdict::EqualsNoCase(code, tqdict::kMainIdSection))
            std::abort();
        stored += code.size() + text.size();
    }
    size_t stored = 0;
};

// The copy is the input with some CR LF pairs each replaced by one NUL.
bool IsCutOf(const uint8_t* input, size_t size, const unsigned char* copy, size_t length)
{
    size_t i = 0, j = 0;
    while (i < size && j < length) {
        if (copy[j] == input[i]) {
            ++i, ++j;
        } else if (copy[j] == 0 && i + 1 < size && input[i] == '\r' && input[i + 1] == '\n') {
            i += 2, ++j;
        } else {
            return false;
        }
    }
    return i == size && j == length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the input's size, so that a write past the copy is caught.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[size == 0 ? 1 : size]);
    size_t length = tqdict::CutIntoChunks(data, size, copy.get());
    if (length > size || !IsCutOf(data, size, copy.get(), length))
        std::abort();

    ByteDecoder decoder;
    CheckingSink sink;
    tqdict::CollectTexts(copy.get(), length, decoder, sink);

    // One section walk with another entry name, from the start and from the middle of a
    // chunk (the reader promises never to step past the end from any start).
    tqdict::SectionFound found;
    const unsigned char* end = copy.get() + length;
    const unsigned char* next = tqdict::ParseOneSection(copy.get(), end, L"MAINID", decoder, found);
    if (next < copy.get() || next > end)
        std::abort();
    if (length > 1) {
        const unsigned char* middle = copy.get() + length / 2;
        next = tqdict::ParseOneSection(middle, end, L"1", decoder, found);
        if (next < middle || next > end)
            std::abort();
    }
    return 0;
}
