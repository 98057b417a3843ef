// SPDX-License-Identifier: MIT
// Core of the framework layer: objects and run-time classes, exceptions, the allocator,
// strings, the process's module state, extension libraries, files and file search.
//
// The layer is our own code with the framework's usual names, so that library and host
// code reads as ordinary framework code. It is Unicode only and lives in one DLL that the
// host and every extension library share: one module state, one string manager, one
// allocator for framework objects.
#pragma once

#include "afxver_.h"
#include <cstddef>
#include <new>

class CObject;
class CRuntimeClass;
class CArchive;
class CWinApp;
class CDynLinkLibrary;

// ---------------------------------------------------------------------------------------
// Run-time classes

class AFX_API CRuntimeClass
{
public:
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                         // 0xFFFF for classes that are not serialised
    CObject* (PASCAL* m_pfnCreateObject)(); // null: no dynamic creation
    CRuntimeClass* (PASCAL* m_pfnGetBaseClass)();
    CRuntimeClass* m_pNextClass;            // link in the owning module's class list
    const void* m_pClassInit;

    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    CObject* CreateObject() const;          // null when the class has no dynamic creation
};

// Registers a class in the current module's class list while static objects are built.
struct AFX_API AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name) \
protected: \
    static CRuntimeClass* PASCAL _GetBaseClass(); \
public: \
    static const CRuntimeClass class##class_name; \
    static CRuntimeClass* PASCAL GetThisClass(); \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew, class_init) \
    CRuntimeClass* PASCAL class_name::_GetBaseClass() \
        { return RUNTIME_CLASS(base_class_name); } \
    const CRuntimeClass class_name::class##class_name = { \
        #class_name, sizeof(class class_name), wSchema, pfnNew, \
        &class_name::_GetBaseClass, nullptr, class_init }; \
    CRuntimeClass* PASCAL class_name::GetThisClass() \
        { return const_cast<CRuntimeClass*>(&class_name::class##class_name); } \
    CRuntimeClass* class_name::GetRuntimeClass() const \
        { return const_cast<CRuntimeClass*>(&class_name::class##class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr, nullptr)

// The root of the framework's classes. Its objects are not copyable, as usual: they own
// handles, windows and links that a copy would free a second time.
class AFX_API CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL GetThisClass();
    static CRuntimeClass* PASCAL _GetBaseClass();

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

// ---------------------------------------------------------------------------------------
// Exceptions. The framework throws pointers, as callers of framework code expect:
//     try { ... } catch (CException* e) { ...; e->Delete(); }

class AFX_API CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    // Frees the exception unless it is a shared static one.
    void Delete();
    virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
protected:
    BOOL m_bAutoDelete;
};

class AFX_API CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() : CException(FALSE) {}
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class AFX_API CInvalidArgException : public CException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() : CException(TRUE) {}
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

// Throws the shared CMemoryException object (no allocation is needed to report that
// memory has run out).
[[noreturn]] AFX_API void AFXAPI AfxThrowMemoryException();
[[noreturn]] AFX_API void AFXAPI AfxThrowInvalidArgException();

// ---------------------------------------------------------------------------------------
// The framework's allocator: strings and collections take their memory here, so that
// either side of a DLL boundary may free it. Failure throws CMemoryException*.
AFX_API void* AFXAPI AfxAllocMemory(size_t nBytes);
AFX_API void AFXAPI AfxFreeMemory(void* p);

// ---------------------------------------------------------------------------------------
// Module state: one per process, inside the framework DLL, shared by the host and every
// extension library.

struct AFX_MODULE_STATE
{
    CWinApp* m_pCurrentWinApp;
    HINSTANCE m_hCurrentInstanceHandle;   // the host program
    HINSTANCE m_hCurrentResourceHandle;   // where the host's own resources are looked up
    LPCWSTR m_lpszCurrentAppName;
    CRuntimeClass* m_pFirstClass;         // classes registered by the host
    CDynLinkLibrary* m_pFirstDLL;         // the chain of extension libraries, newest first
};

AFX_API AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
AFX_API HINSTANCE AFXAPI AfxGetInstanceHandle();
AFX_API HINSTANCE AFXAPI AfxGetResourceHandle();
AFX_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
AFX_API CWinApp* AFXAPI AfxGetApp();
AFX_API LPCWSTR AFXAPI AfxGetAppName();

// Starts the framework for a host: records the host's instance as its instance and
// resource handle, and hands them to the application object. Programs with their own
// main() (consoles, tests) call it first; the framework's WinMain calls it itself.
AFX_API BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);

// Resource search: the host's resources first, then each extension library of the chain,
// newest first. When nobody has the resource, the host's resource handle.
AFX_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

// ---------------------------------------------------------------------------------------
// Extension libraries

struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    CRuntimeClass* pFirstSharedClass;  // classes the library registered while starting
    void* pFirstSharedFactory;
};

// Records the library's module handle and takes over the classes that the library
// registered while its static objects were built. FALSE when hModule is null.
AFX_API BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Removes the library's links from the chain (every link when bAll) and frees them, then
// clears the record. Calling it again, or on a record that never initialised, is harmless.
AFX_API void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// Start-up support for extension libraries (afxdllx.h uses these): before a library's
// static objects are built, the host's class list is set aside so that what the library
// registers lands in a list of its own; AfxInitExtensionModule takes that list and puts
// the host's back.
AFX_API void AFXAPI AfxBeginExtensionStartup();
AFX_API void AFXAPI AfxEndExtensionStartup(CRuntimeClass** ppClassesAdded);

class AFX_API CDynLinkLibrary : public CObject
{
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    // Inserts the link at the head of the module state's chain.
    CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    CRuntimeClass* m_pFirstSharedClass;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL;
};

// ---------------------------------------------------------------------------------------
// Test support: controlled failures of the framework, so that callers' error paths can be
// exercised. Not for production use.

// After nSkip more successful framework allocations, the next one fails with
// CMemoryException*; -1 turns the failure off. One failure per call.
AFX_API void AFXAPI AfxTestFailAllocation(int nSkip);
// Makes the next AfxInitExtensionModule return FALSE.
AFX_API void AFXAPI AfxTestFailNextExtensionInit();
// How many times AfxTermExtensionModule has run in this process.
AFX_API LONG AFXAPI AfxTestExtensionTermCount();
// How many temporary wrappers (windows, DCs, GDI objects, menus) this thread holds.
AFX_API int AFXAPI AfxTestTemporaryCount();

#include "afxstr.h"

// ---------------------------------------------------------------------------------------
// Time and files

class AFX_API CTime
{
public:
    CTime() : m_time(0) {}
    explicit CTime(__time64_t time) : m_time(time) {}
    explicit CTime(const FILETIME& fileTime);
    __time64_t GetTime() const { return m_time; }
    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    bool operator!=(const CTime& other) const { return m_time != other.m_time; }
private:
    __time64_t m_time;   // seconds since 1970-01-01 UTC
};

struct CFileStatus
{
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size;         // the full 64-bit size
    BYTE m_attribute;         // the low byte of the file attributes
    wchar_t m_szFullName[MAX_PATH];
};

// Deviations from the usual framework class, on purpose: GetStatus answers for exactly the
// file or folder named, not for the first match of a search:
// - a name with the wildcards * or ? names no single file and gives FALSE;
// - folders are found however they are written: with a trailing backslash, a drive's root
//   ("C:\"), a drive alone ("C:", its current folder);
// - a file's name followed by a backslash gives FALSE (it names a folder that is not there).
// A creation or access time that the file system does not keep (zero) is reported as the
// modification time; a real time, 1970-01-01 00:00 UTC included, as it is.
class AFX_API CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    // Fills rStatus for the file or folder named; FALSE when it cannot be found.
    static BOOL PASCAL GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus);
};

// File search over a pattern such as C:\dir\*.ini:
//     CFileFind finder; BOOL more = finder.FindFile(pattern);
//     while (more) { more = finder.FindNextFile(); ... finder.GetFilePath() ... }
class AFX_API CFileFind : public CObject
{
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    ~CFileFind() override;

    // Starts a search (null: "*.*"). FALSE when nothing matches.
    virtual BOOL FindFile(LPCWSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next entry; FALSE when the entry now current is the last one.
    virtual BOOL FindNextFile();
    void Close();

    ULONGLONG GetLength() const;
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual CString GetFileTitle() const;
    virtual CString GetRoot() const;
    BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }

private:
    HANDLE m_hFind;
    WIN32_FIND_DATAW m_found;  // the current entry
    WIN32_FIND_DATAW m_next;   // the entry FindNextFile moves to
    BOOL m_bHaveNext;
    BOOL m_bHaveCurrent;
    CString m_strRoot;         // the pattern's folder, with its trailing separator
};
