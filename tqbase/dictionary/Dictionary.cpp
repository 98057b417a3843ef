// SPDX-License-Identifier: MIT
#include "Dictionary.h"

#include "LibraryTexts.h"
#include "DictionaryMessages.h"
#include "LanguageFile.h"
#include "TextMapSink.h"
#include "../filesystem/PathHelpers.h"
#include "../ui/MessageBox.h"

#include <windows.h>

#include <memory>
#include <utility>

namespace {

constexpr unsigned int kNotice = 0;
constexpr unsigned int kAskYesNo = 4;

// Owns a FindFirstFileW search handle and closes it on destruction. Close may be called early and
// again, because it resets the handle to INVALID_HANDLE_VALUE.
class FindHandle
{
public:
    FindHandle(const CString& pattern, WIN32_FIND_DATAW& data) : m_handle(::FindFirstFileW(pattern, &data)) {}
    ~FindHandle() { Close(); }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    void Close()
    {
        if (IsValid())
            ::FindClose(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

// True when the folder can be opened (as a folder or any other object of that name).
bool CanOpenFolder(const CString& folder)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory.
    HANDLE handle = ::CreateFileW(folder, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    return true;
}

// The full path of a file name as the current folder resolves it; the name itself when
// the system cannot resolve it.
CString FullPathOf(const CString& name)
{
    // The first call returns the size including the terminator: "a.ini" resolved in C:\d gives 11.
    // The second call returns 10, the length without it. Any other result leaves the buffer empty,
    // and the name is then returned unchanged.
    DWORD needed = ::GetFullPathNameW(name, 0, nullptr, nullptr);
    if (needed == 0)
        return name;
    CString full;
    DWORD written = ::GetFullPathNameW(name, needed, full.GetBuffer(static_cast<int>(needed)), nullptr);
    full.ReleaseBuffer(written > 0 && written < needed ? static_cast<int>(written) : 0);
    return full.IsEmpty() ? name : full;
}

CString ToCString(const std::wstring& text) { return CString(text.data(), static_cast<int>(text.size())); }

// Shows a message with the path in its place; when memory is too short even for that, the
// fixed written text alone.
void ShowWithPath(tqtext::LibraryText which, const wchar_t* written, const CString& path)
{
    // Building the message can throw. The fixed written text is shown instead, so the user still
    // receives a notice.
    CString message;
    try {
        message = tqtext::TextWith(which, path);
    } catch (CException* e) {
        e->Delete();
        MyMessageBox(written, kNotice);
        return;
    } catch (...) {
        MyMessageBox(written, kNotice);
        return;
    }
    MyMessageBox(message, kNotice);
}

}  // namespace

// With bSingleFile, strPath names one file and only that file is loaded, which leaves
// m_strDicFolder empty; VerifyDictionary reports that as -3. Otherwise strPath is a folder, and
// each .ini file in it is loaded in turn.
CTQDictionary::CTQDictionary(CString strPath, int bSingleFile)
{
    try {
        if (bSingleFile) {
            WIN32_FIND_DATAW data;
            FindHandle find(strPath, data);
            if (!find.IsValid()) {
                MyMessageBox(tqtext::Text(tqtext::LibraryText::NoDictionaryFile), kNotice);
                return;
            }
            find.Close();
            // The profile API reads a bare file name in the Windows folder, not in the
            // current one where the file was just found: every read goes through the full
            // path.
            LoadDictionary(FullPathOf(strPath));
            return;
        }

        // Trailing backslashes are removed so that the folder check and the search pattern get
        // exactly one separator.
        if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] == L'\\')
            strPath.TrimRight(L'\\');
        if (!CanOpenFolder(strPath)) {
            MyMessageBox(tqtext::Text(tqtext::LibraryText::FolderOpenFailed), kNotice);
            return;
        }
        m_strDicFolder = strPath;

        WIN32_FIND_DATAW data;
        FindHandle find(strPath + L"\\*.ini", data);
        if (!find.IsValid()) {
            MyMessageBox(tqtext::Text(tqtext::LibraryText::NoDictionaryFile), kNotice);
            return;
        }
        do {
            CString name = data.cFileName;
            name.Trim();
            // The pattern also matches long names through their short ones (x.inix).
            if (name.Right(4).CompareNoCase(L".ini") != 0)
                continue;
            // A file that fails to load makes the user choose. No discards every dictionary loaded
            // so far and ends the constructor; Yes moves on to the next file.
            if (LoadDictionary(strPath + L"\\" + name) >= 0)
                continue;
            CString question = tqtext::TextWith(tqtext::LibraryText::ContinueLoading, name);
            if (MyMessageBox(question, kAskYesNo) == IDNO) {
                find.Close();
                ResetContent();
                return;
            }
        } while (::FindNextFileW(find.Get(), &data));
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        ResetContent();
        throw;
    }
}

CTQDictionary::~CTQDictionary()
{
    ResetContent();
}

// Each record owns its text map, so both are deleted together. Always returns 0.
long CTQDictionary::ResetContent()
{
    POSITION position = m_mapDictionary.GetStartPosition();
    while (position != nullptr) {
        unsigned long mainId;
        DICITEMINFO* item;
        m_mapDictionary.GetNextAssoc(position, mainId, item);
        if (item == nullptr)
            continue;
        if (item->pTextMap != nullptr) {
            item->pTextMap->RemoveAll();
            delete item->pTextMap;
        }
        delete item;
    }
    m_mapDictionary.RemoveAll();
    return 0;
}

long CTQDictionary::LoadDictionary(CString strPath)
{
    // A missing file gives -1 without any message.
    if (!IsFileExist(strPath))
        return -1;
    try {
        unsigned long mainId = tqdict::ReadMainId(strPath);
        DICITEMINFO* item = nullptr;
        // A main ID that is already loaded keeps the first file's texts. The later file is skipped
        // with 0, so it never triggers the question about continuing.
        if (m_mapDictionary.Lookup(mainId, item))
            return 0;

        auto texts = std::make_unique<CMapStringToString>(10);
        auto record = std::make_unique<DICITEMINFO>();
        record->pTextMap = texts.get();
        // The record joins the map before the file is read. If the read fails, the record stays
        // there with no texts and an empty file name while 0 is returned; VerifyDictionary later
        // reports that as -2.
        m_mapDictionary[mainId] = record.get();
        texts.release();   // the record owns its text map,
        item = record.release();   // and the map the record

        tqdict::TextMapSink sink(*item->pTextMap);
        if (!tqdict::ReadLanguageFile(strPath, sink))
            return 0;
        item->strFileName = strPath;
        return 0;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // Reached only through an exception. A record that was already inserted stays in the map.
    ShowWithPath(tqtext::LibraryText::LoadingError, tqdict::kLoadingError, strPath);
    return -1;
}

unsigned char* CTQDictionary::GetOneSection(unsigned char* pPosition, unsigned char* pEnd, CString& strSection,
                                            CString& strKey, CString& strValue)
{
    if (pPosition == nullptr || pEnd == nullptr || pPosition >= pEnd)
        return pEnd;
    tqdict::AnsiChunkDecoder decoder;
    tqdict::SectionFound found;
    const unsigned char* next = tqdict::ParseOneSection(
        pPosition, pEnd, std::wstring(strKey.GetString(), static_cast<size_t>(strKey.GetLength())), decoder, found);
    // The outputs are assigned only when the parser found a section or a value; otherwise they
    // keep the caller's values.
    if (found.hasSection)
        strSection = ToCString(found.section);
    if (found.hasValue)
        strValue = ToCString(found.value);
    // The parser returns a const pointer into the range. Rebuilding it as an offset from pPosition
    // gives the caller a non-const pointer to the same place.
    return pPosition + (next - pPosition);
}

long CTQDictionary::VerifyDictionary()
{
    // Returns -1 when nothing is loaded, -2 when any record has no texts, -3 when no folder was
    // set (a single-file load), and 0 otherwise.
    if (m_mapDictionary.IsEmpty())
        return -1;
    POSITION position = m_mapDictionary.GetStartPosition();
    while (position != nullptr) {
        unsigned long mainId;
        DICITEMINFO* item;
        m_mapDictionary.GetNextAssoc(position, mainId, item);
        if (item == nullptr || item->pTextMap == nullptr || item->pTextMap->IsEmpty())
            return -2;
    }
    if (m_strDicFolder.IsEmpty())
        return -3;
    return 0;
}

CString CTQDictionary::Find(CString strCode, unsigned long nMainId, int bSearchAll)
{
    CString text;
    if (!bSearchAll) {
        DICITEMINFO* item = nullptr;
        if (m_mapDictionary.Lookup(nMainId, item) && item != nullptr && item->pTextMap != nullptr &&
            item->pTextMap->Lookup(strCode, text))
            return text;
        // An unknown ID or code gives back the code itself, so the caller always has something to
        // show.
        return strCode;
    }
    // Searches every dictionary in the map's iteration order, not the order they were loaded, and
    // the first match wins.
    POSITION position = m_mapDictionary.GetStartPosition();
    while (position != nullptr) {
        unsigned long mainId;
        DICITEMINFO* item;
        m_mapDictionary.GetNextAssoc(position, mainId, item);
        if (item != nullptr && item->pTextMap != nullptr && item->pTextMap->Lookup(strCode, text))
            return text;
    }
    return strCode;
}

CString CTQDictionary::Translate(CString strCode, unsigned long nMainId, int bSearchAll)
{
    return Find(std::move(strCode), nMainId, bSearchAll);
}

long CTQDictionary::Add(CString strCode, CString strText, unsigned long nMainId)
{
    DICITEMINFO* item = nullptr;
    // An unknown main ID gives -1 and stores nothing.
    if (!m_mapDictionary.Lookup(nMainId, item) || item == nullptr)
        return -1;
    try {
        // The text counts in memory whether or not the file took it; the result tells the
        // caller whether it will still be there at the next start.
        bool written = tqdict::WriteTextEntry(item->strFileName, strCode, strText);
        if (item->pTextMap != nullptr)
            (*item->pTextMap)[strCode] = strText;
        return written ? 0 : -1;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // Reached only through an exception, which may have come before the text was stored in memory.
    ShowWithPath(tqtext::LibraryText::AddError, tqdict::kAddError, item->strFileName);
    return -1;
}

CString CTQDictionary::GetDicFileName(unsigned long nMainId)
{
    DICITEMINFO* item = nullptr;
    if (m_mapDictionary.Lookup(nMainId, item) && item != nullptr)
        return item->strFileName;
    // An unknown main ID gives an empty name.
    return CString();
}
