// SPDX-License-Identifier: MIT
#include "LanguageFile.h"

#include <windows.h>

#include <climits>
#include <memory>
#include <string>

#include "LanguageFileEntryWriter.h"
#include "../filesystem/FileHandle.h"

namespace tqdict {

namespace {

class MappedView
{
public:
    explicit MappedView(const void* view) : m_view(view) {}
    ~MappedView()
    {
        if (m_view != nullptr)
            ::UnmapViewOfFile(m_view);
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    const unsigned char* Bytes() const { return static_cast<const unsigned char*>(m_view); }

private:
    const void* m_view;
};

}  // namespace

void AnsiChunkDecoder::Decode(const unsigned char* chunk, size_t length, std::wstring& text)
{
    // Chunks longer than an int can count are cut at that length; no file that a 32-bit
    // process can map holds one.
    int bytes = length > static_cast<size_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(length);
    if (bytes == 0) {
        text.clear();
        return;
    }
    const char* source = reinterpret_cast<const char*>(chunk);
    // An ANSI character never gives more than one UTF-16 unit per byte.
    text.resize(static_cast<size_t>(bytes));
    int written = ::MultiByteToWideChar(m_codePage, 0, source, bytes, &text[0], bytes);
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
}

CutCopyDecoder::CutCopyDecoder(const unsigned char* copy, size_t length, unsigned int codePage)
    : m_copy(copy), m_end(copy + length), m_chunk(copy), m_alone(codePage)
{
    if (length == 0 || length > static_cast<size_t>(INT_MAX / 2))
        return;
    m_wide.resize(length);
    int written = ::MultiByteToWideChar(codePage, 0, reinterpret_cast<const char*>(copy), static_cast<int>(length),
                                        &m_wide[0], static_cast<int>(length));
    if (written <= 0)
        return;
    m_wide.resize(static_cast<size_t>(written));
    // The parts line up with the chunks only when every NUL of the copy came through as
    // one NUL of the conversion.
    size_t nulBytes = 0, nulUnits = 0;
    for (const unsigned char* p = copy; p < m_end; ++p)
        nulBytes += *p == 0;
    for (wchar_t unit : m_wide)
        nulUnits += unit == L'\0';
    m_whole = nulBytes == nulUnits;
}

void CutCopyDecoder::FindCursorEnds()
{
    if (m_chunkEnd != nullptr)
        return;
    m_chunkEnd = FindNul(m_chunk, m_end);
    m_partEnd = m_wide.find(L'\0', m_part);
    if (m_partEnd == std::wstring::npos)
        m_partEnd = m_wide.size();
}

void CutCopyDecoder::Decode(const unsigned char* chunk, size_t length, std::wstring& text)
{
    if (!m_whole || chunk < m_chunk || chunk > m_end) {
        m_alone.Decode(chunk, length, text);
        return;
    }
    // Step the cursor over whole chunks up to the one asked for. Each chunk's ends are
    // searched for once: a walk in file order asks for every chunk, some of them twice.
    FindCursorEnds();
    while (m_chunk < chunk && m_chunkEnd < m_end && m_partEnd < m_wide.size()) {
        m_chunk = m_chunkEnd + 1;
        m_part = m_partEnd + 1;
        m_chunkEnd = nullptr;
        FindCursorEnds();
    }
    if (m_chunk != chunk || static_cast<size_t>(m_chunkEnd - chunk) != length) {
        // Not a whole chunk of the copy: converted alone.
        m_alone.Decode(chunk, length, text);
        return;
    }
    text.assign(m_wide, m_part, m_partEnd - m_part);
}

unsigned long ReadMainId(const CString& path)
{
    auto mainId = static_cast<unsigned long>(::GetPrivateProfileIntW(kMainIdSection, L"MAINID", -1, path));
    // The platform may keep its own parsed copy of the whole file for later profile calls
    // (Wine does: about 150 bytes per text, 29 MB for four files of 50,000 texts), which
    // the dictionary never makes: the texts are read by the parser. Flushing the file's
    // cache lets that copy go; it writes nothing, as nothing was changed through it.
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path);
    return mainId;
}

bool ReadLanguageFile(const CString& path, TextSink& sink)
{
    tqbase::FileHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_READONLY, nullptr));
    if (!file.IsValid())
        return false;
    tqbase::FileHandle mapping(::CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping.IsValid())
        return false;
    MappedView view(::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0));
    if (view.Bytes() == nullptr)
        return false;
    DWORD size = ::GetFileSize(file.Get(), nullptr);
    if (size == 0 || size == INVALID_FILE_SIZE)
        return false;
    // The file is shared for writing: should it have grown since it was mapped, read only
    // what the view holds.
    MEMORY_BASIC_INFORMATION region{};
    if (::VirtualQuery(view.Bytes(), &region, sizeof(region)) == 0)
        return false;
    if (region.RegionSize < size)
        size = static_cast<DWORD>(region.RegionSize);

    std::unique_ptr<unsigned char[]> copy(new unsigned char[size]);
    size_t length = CutIntoChunks(view.Bytes(), size, copy.get());
    CutCopyDecoder decoder(copy.get(), length);
    CollectTexts(copy.get(), length, decoder, sink);
    return true;
}

namespace {

// The ANSI bytes of `text`, or false when some character has no exact form in the code
// page (it would come back as another one).
bool ToAnsiExactly(const CString& text, std::string& bytes)
{
    bytes.clear();
    int length = text.GetLength();
    if (length == 0)
        return true;
    int needed = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return false;
    bytes.resize(static_cast<size_t>(needed));
    ::WideCharToMultiByte(CP_ACP, 0, text, length, &bytes[0], needed, nullptr, nullptr);
    std::wstring back;
    AnsiChunkDecoder().Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), back);
    return back == std::wstring(text.GetString(), static_cast<size_t>(length));
}

bool ReadWholeFile(HANDLE file, std::string& bytes)
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || size.HighPart != 0 || size.LowPart > 0x7FFFFFFFu)
        return false;
    bytes.resize(size.LowPart);
    DWORD read = 0;
    return size.LowPart == 0 ||
           (::ReadFile(file, &bytes[0], size.LowPart, &read, nullptr) && read == size.LowPart);
}

// Writes `bytes` over the file from the first byte that differs from `old` and cuts the
// file to their length: the bytes before the change are not touched at all.
bool WriteChangedTail(HANDLE file, const std::string& old, const std::string& bytes)
{
    size_t same = 0;
    while (same < old.size() && same < bytes.size() && old[same] == bytes[same])
        ++same;
    LARGE_INTEGER offset{};
    offset.QuadPart = static_cast<LONGLONG>(same);
    if (!::SetFilePointerEx(file, offset, nullptr, FILE_BEGIN))
        return false;
    size_t left = bytes.size() - same;
    DWORD written = 0;
    if (left > 0 && (!::WriteFile(file, bytes.data() + same, static_cast<DWORD>(left), &written, nullptr) ||
                     written != left))
        return false;
    return ::SetEndOfFile(file) && ::FlushFileBuffers(file);
}

}  // namespace

bool WriteTextEntry(const CString& path, const CString& code, const CString& text)
{
    std::string codeBytes, textBytes;
    if (path.IsEmpty() || !TextReadsBack(std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()))) ||
        !ToAnsiExactly(code, codeBytes) || !ToAnsiExactly(text, textBytes))
        return false;
    // A read-only file is not written to, whoever runs the process: the platform refuses
    // the write to others, but not to an administrator under every system.
    DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    tqbase::FileHandle file(::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    std::string old, updated;
    if (!ReadWholeFile(file.Get(), old))
        return false;
    if (SetTextEntry(old, codeBytes, textBytes, updated) != EntryWrite::Written)
        return false;
    return WriteChangedTail(file.Get(), old, updated);
}

}  // namespace tqdict
