// SPDX-License-Identifier: MIT
// The process's module state, the host's start-up, resource search and the chain of
// extension libraries.
#include "afxwin.h"
#include "afximpl.h"
#include <mutex>

namespace {
// The single module state of the process. The accessors below read and write its fields without a
// lock; only the chain of libraries is guarded.
AFX_MODULE_STATE g_moduleState{};

// Guards the chain of extension libraries: a library may be loaded or freed on one thread
// while another searches resources.
std::mutex& ChainMutex()
{
    // A function-local static is built on first use, so the mutex exists even when a static
    // object's constructor reaches it first.
    static std::mutex m;
    return m;
}

// Extension start-up: the host's class list while a library's static objects are built.
CRuntimeClass* g_pHostClassesSetAside = nullptr;
// True between AfxBeginExtensionStartup and AfxEndExtensionStartup; a second begin while it is set
// does nothing.
bool g_bExtensionStartupActive = false;

// Set by AfxTestFailNextExtensionInit and cleared by the next AfxInitExtensionModule, which then
// fails.
volatile LONG g_failNextExtensionInit = 0;
// Counts calls to AfxTermExtensionModule, read by AfxTestExtensionTermCount.
volatile LONG g_extensionTermCount = 0;
}  // namespace

AFX_MODULE_STATE* AFXAPI AfxGetModuleState() { return &g_moduleState; }
HINSTANCE AFXAPI AfxGetInstanceHandle() { return g_moduleState.m_hCurrentInstanceHandle; }
HINSTANCE AFXAPI AfxGetResourceHandle() { return g_moduleState.m_hCurrentResourceHandle; }
void AFXAPI AfxSetResourceHandle(HINSTANCE h) { g_moduleState.m_hCurrentResourceHandle = h; }
CWinApp* AFXAPI AfxGetApp() { return g_moduleState.m_pCurrentWinApp; }
LPCWSTR AFXAPI AfxGetAppName() { return g_moduleState.m_lpszCurrentAppName; }

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow)
{
    if (hInstance == nullptr)
        hInstance = GetModuleHandleW(nullptr);
    g_moduleState.m_hCurrentInstanceHandle = hInstance;
    // Resources come from the instance until AfxSetResourceHandle changes it.
    g_moduleState.m_hCurrentResourceHandle = hInstance;
    if (CWinApp* pApp = g_moduleState.m_pCurrentWinApp) {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
    }
    return TRUE;
}

// Checks the current resource module first, without the lock, then each library from the newest,
// because the constructor puts each new library at the chain's head. When nothing has the resource
// it still returns the current handle, which may be null.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType)
{
    HINSTANCE hHost = g_moduleState.m_hCurrentResourceHandle;
    if (hHost != nullptr && FindResourceW(hHost, lpszName, lpszType) != nullptr)
        return hHost;
    std::lock_guard<std::mutex> lock(ChainMutex());
    for (CDynLinkLibrary* p = g_moduleState.m_pFirstDLL; p != nullptr; p = p->m_pNextDLL) {
        if (p->m_hResource != nullptr && FindResourceW(p->m_hResource, lpszName, lpszType) != nullptr)
            return p->m_hResource;
    }
    return hHost;
}

namespace {
// The text of string nID in one module (the resource's own memory), or no text.
bool StringIn(HINSTANCE hModule, UINT nID, const wchar_t*& pText, int& nLength)
{
    pText = nullptr;
    // With a buffer size of 0, LoadStringW stores a read-only pointer to the resource's text and
    // returns its length. That text need not end in a null, so the length is kept.
    nLength = hModule != nullptr ? ::LoadStringW(hModule, nID, reinterpret_cast<LPWSTR>(&pText), 0) : 0;
    return nLength > 0 && pText != nullptr;
}
}  // namespace

bool AfxLoadStringFromResources(UINT nID, CString& rText)
{
    const wchar_t* pText;
    int nLength;
    if (StringIn(g_moduleState.m_hCurrentResourceHandle, nID, pText, nLength)) {
        // Copies exactly nLength characters out of the resource.
        rText = CString(pText, nLength);
        return true;
    }
    // Copied while the chain is locked: the library holding the text cannot go meanwhile.
    std::lock_guard<std::mutex> lock(ChainMutex());
    for (CDynLinkLibrary* p = g_moduleState.m_pFirstDLL; p != nullptr; p = p->m_pNextDLL) {
        if (StringIn(p->m_hResource, nID, pText, nLength)) {
            rText = CString(pText, nLength);
            return true;
        }
    }
    // Not found anywhere: rText is left unchanged.
    return false;
}

// ---------------------------------------------------------------------------------------
// Classes registered while static objects are built

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    // Each registration goes to the head of the list, so the list runs from the newest class to
    // the oldest.
    pNewClass->m_pNextClass = g_moduleState.m_pFirstClass;
    g_moduleState.m_pFirstClass = pNewClass;
}

void AFXAPI AfxBeginExtensionStartup()
{
    if (g_bExtensionStartupActive)
        return;
    // Sets the host's list aside, so the classes that a library's static objects register collect
    // on an empty list.
    g_bExtensionStartupActive = true;
    g_pHostClassesSetAside = g_moduleState.m_pFirstClass;
    g_moduleState.m_pFirstClass = nullptr;
}

void AFXAPI AfxEndExtensionStartup(CRuntimeClass** ppClassesAdded)
{
    CRuntimeClass* pAdded = nullptr;
    if (g_bExtensionStartupActive) {
        // The classes gathered during start-up go to the caller and the host's list is put back.
        // Without an active start-up the caller gets null and nothing changes.
        pAdded = g_moduleState.m_pFirstClass;
        g_moduleState.m_pFirstClass = g_pHostClassesSetAside;
        g_pHostClassesSetAside = nullptr;
        g_bExtensionStartupActive = false;
    }
    if (ppClassesAdded)
        *ppClassesAdded = pAdded;
}

// ---------------------------------------------------------------------------------------
// Extension libraries

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    CRuntimeClass* pAdded = nullptr;
    // Ends start-up before any check, so even a failing initialisation gives the host its class
    // list back.
    AfxEndExtensionStartup(&pAdded);
    // The test flag is cleared on every call, whatever the outcome.
    if (InterlockedExchange(&g_failNextExtensionInit, 0) != 0 || hModule == nullptr)
        return FALSE;
    // An already initialised state keeps its earlier values; the classes just gathered are not
    // recorded.
    if (state.bInitialized)
        return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.pFirstSharedClass = pAdded;
    state.pFirstSharedFactory = nullptr;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    InterlockedIncrement(&g_extensionTermCount);
    CDynLinkLibrary* pUnlinked = nullptr;
    {
        std::lock_guard<std::mutex> lock(ChainMutex());
        CDynLinkLibrary** ppLink = &g_moduleState.m_pFirstDLL;
        while (CDynLinkLibrary* p = *ppLink) {
            // With bAll every library is unlinked; otherwise only those of the state's module, and
            // a state with a null module unlinks none.
            if (bAll || (state.hModule != nullptr && p->m_hModule == state.hModule)) {
                *ppLink = p->m_pNextDLL;
                // Unlinked entries are pushed onto a private list so they can be deleted after the
                // lock is released.
                p->m_pNextDLL = pUnlinked;
                pUnlinked = p;
            } else {
                ppLink = &p->m_pNextDLL;
            }
        }
    }
    // Deleted outside the lock; the destructor finds them unlinked already.
    while (pUnlinked != nullptr) {
        CDynLinkLibrary* pNext = pUnlinked->m_pNextDLL;
        pUnlinked->m_pNextDLL = nullptr;
        pUnlinked->m_hModule = nullptr;
        delete pUnlinked;
        pUnlinked = pNext;
    }
    // The state is reset, so a later AfxInitExtensionModule sets it up afresh.
    state = AFX_EXTENSION_MODULE{};
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule),
      m_hResource(state.hResource),
      m_pFirstSharedClass(state.pFirstSharedClass),
      m_bSystem(bSystem),
      m_pNextDLL(nullptr)
{
    std::lock_guard<std::mutex> lock(ChainMutex());
    // The new library goes to the chain's head and is searched before the older ones.
    m_pNextDLL = g_moduleState.m_pFirstDLL;
    g_moduleState.m_pFirstDLL = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    // A link deleted directly (not through AfxTermExtensionModule) leaves the chain here.
    std::lock_guard<std::mutex> lock(ChainMutex());
    // Walking the links by address removes the head and an inner entry the same way.
    for (CDynLinkLibrary** pp = &g_moduleState.m_pFirstDLL; *pp != nullptr; pp = &(*pp)->m_pNextDLL) {
        if (*pp == this) {
            *pp = m_pNextDLL;
            break;
        }
    }
}

void AFXAPI AfxTestFailNextExtensionInit() { InterlockedExchange(&g_failNextExtensionInit, 1); }
LONG AFXAPI AfxTestExtensionTermCount() { return g_extensionTermCount; }
