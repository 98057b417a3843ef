// Internal declarations shared by the framework DLL's sources (not exported).
#pragma once

#include "afxver_.h"
#include <new>

// Delete this thread's temporary wrappers, after taking their handles from them so that
// nothing is freed: GDI objects and DCs (gdi.cpp), menus (menu.cpp). AfxDeleteTempMaps
// calls them when a message loop goes idle.
void AfxDeleteTempGdiMaps();
void AfxDeleteTempMenuMaps();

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
