// SPDX-License-Identifier: MIT
// Handle maps: from a platform handle (window, DC, GDI object, menu) to the framework
// object that wraps it. Internal to the framework DLL.
//
// Permanent entries belong to objects that own their handle (a dialog of ours, a CBitmap
// that loaded its image); they are added and removed by those objects. Temporary entries
// are wrappers made by FromHandle for a handle that no object of ours owns; the map owns
// them and notes which of them code outside any message was given (a modal loop outside
// any message keeps those: see afximpl.h). They live until the message loop deletes them
// or the thread ends, and callers must not keep them past the current message.
// Maps are per thread, as handles of windows and DCs belong to a thread. Keep a thread's
// maps in a CThreadData (afximpl.h) rather than in a thread_local object, which this
// toolchain can destroy after freeing its storage when a secondary thread ends.
#pragma once

#include "afxwin.h"
#include "afximpl.h"

#include <memory>
#include <unordered_map>
#include <vector>

// A map that ends (with its thread) deletes the temporary wrappers still in it, after
// calling their Detach() so that they free nothing; OBJECT must therefore have a Detach()
// that lets go of the handle. Owners that need another way of detaching call
// DeleteTemporary(detach) themselves first.
template <class HANDLE_T, class OBJECT>
class CHandleMap
{
public:
    CHandleMap() = default;
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;
    ~CHandleMap()
    {
        DeleteTemporary([](OBJECT* p) { p->Detach(); });
    }

    OBJECT* LookupPermanent(HANDLE_T h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    void SetPermanent(HANDLE_T h, OBJECT* pObject) { m_permanent[h] = pObject; }
    void RemovePermanent(HANDLE_T h) { m_permanent.erase(h); }

    // The permanent object for h, else a temporary wrapper made with `attach`, which
    // stores the handle in a new object without taking ownership.
    template <class ATTACH>
    OBJECT* FromHandle(HANDLE_T h, ATTACH attach)
    {
        return FromHandle(h, attach, [](HANDLE_T) { return new OBJECT; });
    }

    // The same, with the temporary made by `make` (a class that suits the handle).
    template <class ATTACH, class MAKE>
    OBJECT* FromHandle(HANDLE_T h, ATTACH attach, MAKE make)
    {
        if (h == nullptr)
            return nullptr;
        if (OBJECT* p = LookupPermanent(h))
            return p;
        const bool outsideMessages = AfxMessageDepth() == 0;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end()) {
            it->second.bOutsideMessages = it->second.bOutsideMessages || outsideMessages;
            return it->second.pObject;
        }
        // The wrapper gets its handle only once its place in the map exists: a wrapper
        // deleted with the handle in it would free a handle that is not ours.
        std::unique_ptr<OBJECT> pTemp(make(h));
        Temporary& slot = m_temporary[h];
        attach(pTemp.get(), h);
        slot = Temporary{pTemp.release(), outsideMessages};
        return slot.pObject;
    }

    // Deletes the temporary wrappers (all, or those that only messages were given);
    // `detach` clears the handle so the wrapper does not free it. They leave the map
    // before any is deleted, so a destructor that comes back to the map finds it
    // consistent.
    template <class DETACH>
    void DeleteTemporary(DETACH detach, TemporaryScope scope = TemporaryScope::All)
    {
        std::vector<OBJECT*> doomed;
        doomed.reserve(m_temporary.size());   // the only step that may fail: before any change
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (scope == TemporaryScope::All || !it->second.bOutsideMessages) {
                doomed.push_back(it->second.pObject);
                it = m_temporary.erase(it);
            } else {
                ++it;
            }
        }
        for (OBJECT* p : doomed) {
            detach(p);
            delete p;
        }
    }

    int TemporaryCount() const { return static_cast<int>(m_temporary.size()); }

private:
    struct Temporary
    {
        OBJECT* pObject = nullptr;
        bool bOutsideMessages = false;   // code outside any message has been given it
    };
    std::unordered_map<HANDLE_T, OBJECT*> m_permanent;
    std::unordered_map<HANDLE_T, Temporary> m_temporary;
};
