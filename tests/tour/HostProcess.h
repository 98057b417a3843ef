// SPDX-License-Identifier: MIT
// A window program started as a child process, and what a user does to its windows from
// outside: clicks on buttons and tabs, typed texts, menu commands. The tour drives the
// sample host through it; nothing here knows the host's pages.
//
// Choices:
// - Commands that end without a dialog of their own are sent and waited for (with a
//   timeout, so a window that opens unasked cannot stall the caller); commands that open a
//   modal window (a message box, the folder browser) are posted, and the caller waits for
//   that window.
// - Messages whose data the platform does not carry between processes (a tab's rectangle,
//   the folder browser's path) take it in a buffer inside the program's process
//   (CRemoteBuffer). Both programs are built for the same architecture, so the structures
//   have the same layout on both sides.
#pragma once

#include <afxwin.h>

#include <vector>

class CHostProcess
{
public:
    CHostProcess() = default;
    ~CHostProcess();   // ends a program still running
    CHostProcess(const CHostProcess&) = delete;
    CHostProcess& operator=(const CHostProcess&) = delete;

    // Starts `program` in its own folder; false with the reason when it cannot.
    bool Start(const CString& program, CString& why);
    HANDLE Process() const { return m_process; }
    // The program's main thread, which runs its dialogs.
    DWORD UiThread() const { return m_thread; }

    // The visible top-level windows of the program's user-interface thread.
    std::vector<HWND> TopLevelWindows() const;
    // Waits for the first such window that `accept` takes; null after `timeoutMs`.
    template <class Accept>
    HWND WaitForWindow(Accept accept, int timeoutMs) const
    {
        for (int waited = 0; waited <= timeoutMs; waited += 50) {
            for (HWND window : TopLevelWindows())
                if (accept(window))
                    return window;
            ::Sleep(50);
        }
        return nullptr;
    }

    // Waits for the program to end; its exit code, or -1 after `timeoutMs` (the program is
    // then ended by force).
    int WaitForExit(int timeoutMs);

private:
    HANDLE m_process = nullptr;
    HANDLE m_threadHandle = nullptr;
    DWORD m_thread = 0;
};

// A block of memory inside another process, freed with the object.
class CRemoteBuffer
{
public:
    CRemoteBuffer(HANDLE process, size_t size);
    ~CRemoteBuffer();
    CRemoteBuffer(const CRemoteBuffer&) = delete;
    CRemoteBuffer& operator=(const CRemoteBuffer&) = delete;

    bool IsValid() const { return m_address != nullptr; }
    // The block's address as the other process sees it, `offset` bytes in.
    void* At(size_t offset = 0) const { return static_cast<char*>(m_address) + offset; }
    bool Write(size_t offset, const void* data, size_t size);
    bool Read(size_t offset, void* data, size_t size) const;

private:
    HANDLE m_process;
    void* m_address;
};

// The descendant window of `parent` with that control ID; null when there is none.
HWND FindControl(HWND parent, int controlId);
// The window's text (carried between processes by the platform).
CString WindowText(HWND window);
CString ClassNameOf(HWND window);

// Sends a message and waits for its answer for at most `timeoutMs`; false when the
// window did not answer in time (a modal window opened by it is still open, say).
bool SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr,
                 int timeoutMs = 15000);
// The click notification of a button to its parent, as a click with the mouse gives; with
// `wait` the call returns once the click was handled.
bool ClickControl(HWND control, bool wait);
// A menu command to a window, as choosing the item does.
bool ChooseCommand(HWND window, UINT command);
// A click with the mouse on tab `index` of a tab control (the control then notifies its
// parent as for a user's click). False when the tab's place cannot be read.
bool ClickTab(HANDLE process, HWND tabControl, int index);
// The text of tab `index`.
CString TabText(HANDLE process, HWND tabControl, int index);
// Selects `folder` in the folder browser's tree, as choosing it there does: the browser
// is asked to select it, and where it stops short (Wine's browser reaches the drive but not
// every folder below it), the rest of the path is opened item by item by name.
bool SelectInFolderBrowser(HANDLE process, HWND browser, const CString& folder);
// Lets the window's program handle what it was sent and paint the window anew.
void Settle(HWND window);
