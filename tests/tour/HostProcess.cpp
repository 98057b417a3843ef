// SPDX-License-Identifier: MIT
#include "HostProcess.h"

#include <commctrl.h>
#include <shlobj.h>

namespace {
// Callback for EnumThreadWindows: the LPARAM is the caller's vector, hidden windows are skipped,
// and TRUE keeps the walk going over every window of the thread.
BOOL CALLBACK CollectVisible(HWND window, LPARAM found)
{
    if (::IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// Carries the wanted control ID into EnumChildWindows and the first match back out; found stays
// null when nothing matches.
struct ControlSearch
{
    int id;
    HWND found;
};

// EnumChildWindows visits all descendants, not only direct children, so a control on a page inside
// the dialog is found; FALSE stops the walk at the first match.
BOOL CALLBACK FindById(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ControlSearch*>(data);
    if (::GetDlgCtrlID(window) != search->id)
        return TRUE;
    search->found = window;
    return FALSE;
}
}  // namespace

// Zero wait gives WAIT_TIMEOUT only while the program still runs, so one that already ended is not
// terminated; the handles are closed after that check because termination needs the process
// handle.
CHostProcess::~CHostProcess()
{
    if (m_process != nullptr && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
        ::TerminateProcess(m_process, 1);
    if (m_threadHandle != nullptr)
        ::CloseHandle(m_threadHandle);
    if (m_process != nullptr)
        ::CloseHandle(m_process);
}

bool CHostProcess::Start(const CString& program, CString& why)
{
    CString folder = program;
    int slash = folder.ReverseFind(L'\\');
    // E.g. "C:\host\host.exe" gives "C:\host"; no backslash, or one only at index 0, gives ".".
    folder = slash > 0 ? folder.Left(slash) : CString(L".");
    // Quoted so a path with spaces stays one argument; CreateProcessW may write into its command
    // line, hence the writable buffer.
    CString commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(program, commandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                          &info)) {
        commandLine.ReleaseBuffer();
        why.Format(L"cannot start %ls (error %lu)", static_cast<LPCWSTR>(program), ::GetLastError());
        return false;
    }
    commandLine.ReleaseBuffer();
    // The object now owns both handles; the thread ID is what EnumThreadWindows takes.
    m_process = info.hProcess;
    m_threadHandle = info.hThread;
    m_thread = info.dwThreadId;
    return true;
}

std::vector<HWND> CHostProcess::TopLevelWindows() const
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(m_thread, CollectVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

int CHostProcess::WaitForExit(int timeoutMs)
{
    if (m_process == nullptr)
        return -1;
    // A timeout or a failed wait both end the program by force, then allow it up to 5 s to go.
    if (::WaitForSingleObject(m_process, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
        ::TerminateProcess(m_process, 1);
        ::WaitForSingleObject(m_process, 5000);
        return -1;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(m_process, &code);
    return static_cast<int>(code);
}

// VirtualAllocEx gives null on failure; Write and Read then return false, and the destructor frees
// nothing.
CRemoteBuffer::CRemoteBuffer(HANDLE process, size_t size)
    : m_process(process), m_address(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
{
}

CRemoteBuffer::~CRemoteBuffer()
{
    // MEM_RELEASE needs the base address and a size of 0.
    if (m_address != nullptr)
        ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
}

bool CRemoteBuffer::Write(size_t offset, const void* data, size_t size)
{
    SIZE_T written = 0;
    // A short write counts as failure, as in Read.
    return m_address != nullptr && ::WriteProcessMemory(m_process, At(offset), data, size, &written) && written == size;
}

bool CRemoteBuffer::Read(size_t offset, void* data, size_t size) const
{
    SIZE_T read = 0;
    return m_address != nullptr && ::ReadProcessMemory(m_process, At(offset), data, size, &read) && read == size;
}

HWND FindControl(HWND parent, int controlId)
{
    ControlSearch search{controlId, nullptr};
    ::EnumChildWindows(parent, FindById, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

CString WindowText(HWND window)
{
    CString text;
    LRESULT length = 0;
    // The length comes first to size the buffer; WM_GETTEXT's count includes the terminator, so
    // "Open" takes length 4 and a buffer of 5. A timeout here gives empty text.
    if (!SendAndWait(window, WM_GETTEXTLENGTH, 0, 0, &length, 5000))
        return text;
    SendAndWait(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(length) + 1)), nullptr, 5000);
    text.ReleaseBuffer();
    return text;
}

CString ClassNameOf(HWND window)
{
    // Class names longer than 63 characters are cut short.
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

bool SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int timeoutMs)
{
    DWORD_PTR answer = 0;
    // On a timeout answer stays 0, so *result is 0 as well as the return being false.
    bool answered = ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL,
                                          static_cast<UINT>(timeoutMs), &answer) != 0;
    if (result != nullptr)
        *result = static_cast<LRESULT>(answer);
    return answered;
}

bool ClickControl(HWND control, bool wait)
{
    // Built as a button's BN_CLICKED notification: low word the control ID, high word the code,
    // lParam the control. A null control or parent sends nothing.
    HWND parent = ::GetParent(control);
    WPARAM wParam = MAKEWPARAM(::GetDlgCtrlID(control), BN_CLICKED);
    LPARAM lParam = reinterpret_cast<LPARAM>(control);
    if (control == nullptr || parent == nullptr)
        return false;
    // Posting lets a click that opens a modal window return at once; the caller then waits for
    // that window.
    return wait ? SendAndWait(parent, WM_COMMAND, wParam, lParam) : ::PostMessageW(parent, WM_COMMAND, wParam, lParam) != 0;
}

bool ChooseCommand(HWND window, UINT command)
{
    return SendAndWait(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

bool ClickTab(HANDLE process, HWND tabControl, int index)
{
    // TCM_GETITEMRECT writes the RECT at the given address, which must be in the tab control's
    // process; found is 0 for an index with no tab.
    CRemoteBuffer rect(process, sizeof(RECT));
    RECT item{};
    LRESULT found = 0;
    if (!SendAndWait(tabControl, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect.At()),
                     &found) ||
        !found || !rect.Read(0, &item, sizeof(item)))
        return false;
    // The tab's centre in client coordinates: left 10, right 70, top 2, bottom 22 gives (40, 12).
    // The clicks are posted, so true does not mean the tab has changed yet.
    LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::PostMessageW(tabControl, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::PostMessageW(tabControl, WM_LBUTTONUP, 0, point);
    return true;
}

CString TabText(HANDLE process, HWND tabControl, int index)
{
    // The item, then its text buffer, in one block.
    const int capacity = 256;
    // pszText holds the remote address just past the item, so the control writes the text inside
    // the block.
    CRemoteBuffer block(process, sizeof(TCITEMW) + capacity * sizeof(wchar_t));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = static_cast<LPWSTR>(block.At(sizeof(TCITEMW)));
    item.cchTextMax = capacity;
    wchar_t text[capacity] = {};
    LRESULT got = 0;
    // The text area is zeroed first so a tab left unwritten reads as empty.
    if (!block.Write(0, &item, sizeof(item)) || !block.Write(sizeof(TCITEMW), text, sizeof(text)) ||
        !SendAndWait(tabControl, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(block.At()), &got) ||
        !got || !block.Read(sizeof(TCITEMW), text, sizeof(text)))
        return CString();
    // Ends the text even if the control filled all 256 characters.
    text[capacity - 1] = L'\0';
    return text;
}

namespace {
// Same block layout as TabText: the TVITEMW at offset 0, its text buffer after it.
CString TreeItemText(HANDLE process, HWND tree, HTREEITEM item)
{
    const int capacity = 260;
    CRemoteBuffer block(process, sizeof(TVITEMW) + capacity * sizeof(wchar_t));
    TVITEMW query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = static_cast<LPWSTR>(block.At(sizeof(TVITEMW)));
    query.cchTextMax = capacity;
    wchar_t text[capacity] = {};
    LRESULT got = 0;
    if (!block.Write(0, &query, sizeof(query)) ||
        !SendAndWait(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(block.At()), &got) || !got ||
        !block.Read(sizeof(TVITEMW), text, sizeof(text)))
        return CString();
    text[capacity - 1] = L'\0';
    return text;
}

HTREEITEM TreeNext(HWND tree, UINT relation, HTREEITEM item)
{
    LRESULT next = 0;
    SendAndWait(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item), &next);
    // No such item, or no answer in time, gives null.
    return reinterpret_cast<HTREEITEM>(next);
}

// The item named `name` among the children of `parent` (among all items filled in so far
// when `parent` is null), searched depth first.
HTREEITEM FindTreeItem(HANDLE process, HWND tree, HTREEITEM parent, const CString& name, bool deep)
{
    // A null parent starts at the first root; siblings follow with TVGN_NEXT. Only items already
    // inserted can match, and names compare without case.
    HTREEITEM child = parent ? TreeNext(tree, TVGN_CHILD, parent) : TreeNext(tree, TVGN_ROOT, nullptr);
    for (; child != nullptr; child = TreeNext(tree, TVGN_NEXT, child)) {
        if (TreeItemText(process, tree, child).CompareNoCase(name) == 0)
            return child;
        if (deep)
            if (HTREEITEM below = FindTreeItem(process, tree, child, name, true))
                return below;
    }
    return nullptr;
}
}  // namespace

bool SelectInFolderBrowser(HANDLE process, HWND browser, const CString& folder)
{
    // The size counts the terminator: "C:\a" has length 4, so 10 bytes.
    const size_t size = (static_cast<size_t>(folder.GetLength()) + 1) * sizeof(wchar_t);
    CRemoteBuffer path(process, size);
    if (!path.Write(0, static_cast<LPCWSTR>(folder), size) ||
        !SendAndWait(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.At())))
        return false;
    HWND tree = ::FindWindowExW(browser, nullptr, L"SysTreeView32", nullptr);
    if (tree == nullptr)
        return false;
    // The folders below the drive, one by one: the first is looked for wherever the tree
    // has been filled (under the drive the browser opened), the others below the one before.
    HTREEITEM item = nullptr;
    // The part before the first backslash (the drive) is skipped: "C:\host\bin" looks for "host",
    // then "bin" below it. A trailing backslash ends the loop; a path with no backslash leaves
    // item null and returns false.
    int start = folder.Find(L'\\');
    while (start >= 0 && start + 1 < folder.GetLength()) {
        int end = folder.Find(L'\\', start + 1);
        CString name = folder.Mid(start + 1, end < 0 ? folder.GetLength() - start - 1 : end - start - 1);
        // Expanding the previous item makes the tree fill its children before they are searched.
        if (item != nullptr)
            SendAndWait(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        item = FindTreeItem(process, tree, item, name, item == nullptr);
        if (item == nullptr)
            return false;
        start = end;
    }
    return item != nullptr && SendAndWait(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void Settle(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // What was posted before is handled once the queue is empty again; painting comes last.
    for (int round = 0; round < 3; ++round) {
        // A sent WM_NULL returns only after the window's thread has reached it, so what was queued
        // before is handled; the pauses leave time for the paints those messages cause.
        SendAndWait(window, WM_NULL, 0, 0, nullptr, 5000);
        ::Sleep(150);
    }
}
