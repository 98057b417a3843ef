#include "LanguageFile.h"

#include <windows.h>

#include <climits>
#include <memory>

namespace tqdict {

namespace {

class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (IsValid())
            ::CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool IsValid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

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
    int written = ::MultiByteToWideChar(CP_ACP, 0, source, bytes, &text[0], bytes);
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
}

unsigned long ReadMainId(const CString& path)
{
    return static_cast<unsigned long>(::GetPrivateProfileIntW(kMainIdSection, L"MAINID", -1, path));
}

bool ReadLanguageFile(const CString& path, TextSink& sink)
{
    FileHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_READONLY, nullptr));
    if (!file.IsValid())
        return false;
    FileHandle mapping(::CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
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
    AnsiChunkDecoder decoder;
    CollectTexts(copy.get(), length, decoder, sink);
    return true;
}

bool WriteTextEntry(const CString& path, const CString& code, const CString& text)
{
    return ::WritePrivateProfileStringW(code, L"1", text, path) != FALSE;
}

}  // namespace tqdict
