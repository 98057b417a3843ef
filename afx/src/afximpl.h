// SPDX-License-Identifier: MIT
// Internal declarations shared by the framework DLL's sources (not exported).
#pragma once

#include "afxver_.h"
#include <new>

class CString;

// ---------------------------------------------------------------------------------------
// The life of temporary wrappers
//
// A temporary wrapper (FromHandle of a handle that no object of ours owns) must stay valid
// until the message that asked for it is done, even when that message runs a modal loop
// meanwhile. So temporaries are deleted only at idle points where no message of ours is
// being processed on the thread (message depth 0):
// - the application's loop (CWinApp::Run, through OnIdle) deletes all of them;
// - a modal loop started outside any message (a dialog-based host's dialogs, run from
//   InitInstance) deletes those that only messages were given: every message is done
//   when it is idle. Those that code outside any message was given (its caller's) stay.
// Modal loops inside a message delete nothing, and ending a modal loop deletes nothing.

// Marks message processing on this thread for its lifetime: a window or dialog procedure
// of ours, and each message a loop of ours handles (PreTranslateMessage, dispatch).
class CMessageScope
{
public:
    CMessageScope() noexcept;
    ~CMessageScope();
    CMessageScope(const CMessageScope&) = delete;
    CMessageScope& operator=(const CMessageScope&) = delete;
};

// How many message scopes are open on this thread; 0 when no message is being processed.
int AfxMessageDepth() noexcept;

// Which temporaries a clean-up deletes: all, or those that only messages were given.
enum class TemporaryScope { All, MessagesOnly };

// Delete this thread's temporary wrappers, after taking their handles from them so that
// nothing is freed: windows (AfxDeleteTemporaries, which calls the others), GDI objects
// and DCs (gdi.cpp), menus (menu.cpp).
void AfxDeleteTemporaries(TemporaryScope scope);
void AfxDeleteTempGdiMaps(TemporaryScope scope);
void AfxDeleteTempMenuMaps(TemporaryScope scope);
void AfxDeleteTempImageListMaps(TemporaryScope scope);
// How many temporaries this thread's window, GDI and menu maps hold.
int AfxTemporaryWindowCount();
int AfxTemporaryGdiCount();
int AfxTemporaryMenuCount();

// ---------------------------------------------------------------------------------------
// Resources

// Copies the text of string resource nID from the first module that holds that string:
// the host's resources, then each extension library of the chain. False when none does.
bool AfxLoadStringFromResources(UINT nID, CString& rText);

// ---------------------------------------------------------------------------------------
// Per-thread data

// Per-thread data of the framework DLL: a T made on the thread's first Get() and deleted
// when the thread ends (and, for every thread still holding one, when the DLL is
// unloaded). Declare it as a function-local static.
//
// It lives in fiber-local storage, whose callback runs as the thread ends, rather than in
// a C++ thread_local object: with the mingw-w64 posix runtime, the destructors of
// thread_local objects inside a DLL can run after the storage of those objects has been
// freed (both are run from thread-specific-key destructors, in no fixed order), which
// crashes when a thread other than the main one ends.
//
// T's destructor runs inside that callback. The slot still holds the object while the
// callback runs, so what the destructor calls may use Get() (a CHandleMap detaches its
// temporaries, and a wrapper's Detach looks the map up again). A Get() on that thread
// after the callback would make a new T, which nothing frees: wrappers destroyed later in
// a thread's end should not use the maps.
template <class T>
class CThreadData
{
public:
    CThreadData() : m_index(::FlsAlloc(&Delete)) {}
    ~CThreadData()
    {
        if (m_index != FLS_OUT_OF_INDEXES)
            ::FlsFree(m_index);
    }
    CThreadData(const CThreadData&) = delete;
    CThreadData& operator=(const CThreadData&) = delete;

    // This thread's T, made on first use; null when it cannot be made.
    T* Get()
    {
        if (m_index == FLS_OUT_OF_INDEXES)
            return nullptr;
        T* p = static_cast<T*>(::FlsGetValue(m_index));
        if (p == nullptr) {
            p = new (std::nothrow) T;
            if (p != nullptr && !::FlsSetValue(m_index, p)) {
                delete p;
                p = nullptr;
            }
        }
        return p;
    }

private:
    static void WINAPI Delete(void* p) { delete static_cast<T*>(p); }
    DWORD m_index;
};

// ---------------------------------------------------------------------------------------
// Owners

// The application's main window when it belongs to the calling thread, else null: a
// window of another thread must not own (and be disabled by) this thread's dialogs.
HWND AfxMainWindowOfThisThread();
// Whether CWinApp::Run is running on the calling thread.
bool AfxAppLoopRunsOnThisThread();

// A temporary wrapper for a window that no object of ours owns, of the framework class
// that matches its window class (CEdit for "Edit", CListCtrl for a list view...), CWnd
// for any other.
class CWnd;
CWnd* AfxNewWindowWrapper(HWND hWnd);
