// SPDX-License-Identifier: MIT
// Joining the host's framework state as an extension library: attach and detach, the
// chain of extension libraries, resource search, and strings across the boundary.
#include "ProbeExtension.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kProbeDll[] = L"tq_probe_ext.dll";

int LinksOf(HMODULE module)
{
    int count = 0;
    for (CDynLinkLibrary* p = AfxGetModuleState()->m_pFirstDLL; p != nullptr; p = p->m_pNextDLL)
        if (p->m_hModule == module)
            ++count;
    return count;
}

std::string ResourceText(HINSTANCE module, int id)
{
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (res == nullptr)
        return "<none>";
    HGLOBAL loaded = LoadResource(module, res);
    return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, res));
}

DWORD WINAPI DoNothing(LPVOID) { return 0; }

TEST(ExtensionModule, TheLinkedLibraryJoinedTheChainAtStart)
{
    HMODULE tqbase = GetModuleHandleW(L"TQBase.dll");
    ASSERT_NE(nullptr, tqbase);
    EXPECT_EQ(1, LinksOf(tqbase));
    // Its version resource is found through the host (which has none of its own).
    EXPECT_EQ(tqbase, AfxFindResourceHandle(MAKEINTRESOURCEW(1), RT_VERSION));
}

TEST(ExtensionModule, LoadingTwiceAttachesOnceAndTheSecondFreeDetaches)
{
    LONG termsBefore = AfxTestExtensionTermCount();
    HMODULE first = LoadLibraryW(kProbeDll);
    ASSERT_NE(nullptr, first);
    HMODULE second = LoadLibraryW(kProbeDll);
    EXPECT_EQ(first, second);
    EXPECT_EQ(1, LinksOf(first));

    // Threads that start and end meanwhile change nothing.
    HANDLE thread = CreateThread(nullptr, 0, &DoNothing, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(1, LinksOf(first));

    ASSERT_TRUE(FreeLibrary(second));
    EXPECT_EQ(1, LinksOf(first));
    EXPECT_EQ(termsBefore, AfxTestExtensionTermCount());

    ASSERT_TRUE(FreeLibrary(first));
    EXPECT_EQ(0, LinksOf(first));
    EXPECT_EQ(termsBefore + 1, AfxTestExtensionTermCount());
}

TEST(ExtensionModule, FailingInitRefusesTheLoadAndStillRunsDetachOnce)
{
    LONG termsBefore = AfxTestExtensionTermCount();
    AfxTestFailNextExtensionInit();
    HMODULE refused = LoadLibraryW(kProbeDll);
    EXPECT_EQ(nullptr, refused);
    EXPECT_EQ(nullptr, GetModuleHandleW(kProbeDll));
    EXPECT_EQ(termsBefore + 1, AfxTestExtensionTermCount());

    // Nothing is left behind: the next load works and links once.
    HMODULE loaded = LoadLibraryW(kProbeDll);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(1, LinksOf(loaded));
    FreeLibrary(loaded);
}

TEST(ExtensionModule, HostResourcesHideTheLibrarysAndTheRestAreFound)
{
    HMODULE probe = LoadLibraryW(kProbeDll);
    ASSERT_NE(nullptr, probe);
    HINSTANCE host = AfxGetResourceHandle();
    EXPECT_EQ(GetModuleHandleW(nullptr), host);

    HINSTANCE onlyInProbe = AfxFindResourceHandle(MAKEINTRESOURCEW(kProbeResourceId), RT_RCDATA);
    EXPECT_EQ(probe, onlyInProbe);
    EXPECT_EQ("probe", ResourceText(onlyInProbe, kProbeResourceId));

    HINSTANCE inBoth = AfxFindResourceHandle(MAKEINTRESOURCEW(kProbeResourceId + 1), RT_RCDATA);
    EXPECT_EQ(host, inBoth);
    EXPECT_EQ("host", ResourceText(inBoth, kProbeResourceId + 1));

    FreeLibrary(probe);
    // Gone with the library: the search falls back to the host, which lacks it.
    HINSTANCE afterUnload = AfxFindResourceHandle(MAKEINTRESOURCEW(kProbeResourceId), RT_RCDATA);
    EXPECT_EQ(host, afterUnload);
    EXPECT_EQ("<none>", ResourceText(afterUnload, kProbeResourceId));
}

TEST(ExtensionModule, StringsCrossTheBoundaryBothWays)
{
    HMODULE probe = LoadLibraryW(kProbeDll);
    ASSERT_NE(nullptr, probe);
    auto makeString = reinterpret_cast<ProbeMakeStringFn>(GetProcAddress(probe, "ProbeMakeString"));
    auto append = reinterpret_cast<ProbeAppendFn>(GetProcAddress(probe, "ProbeAppend"));
    ASSERT_NE(nullptr, makeString);
    ASSERT_NE(nullptr, append);

    CString made;
    makeString(L"abc", made);
    EXPECT_STREQ(L"abc (made in the probe)", made);

    // A shared buffer changed on the other side is copied first: the host's copy stays.
    CString original(L"host text");
    CString shared = original;
    append(&shared);
    EXPECT_STREQ(L"host text+probe", shared);
    EXPECT_STREQ(L"host text", original);

    // The buffers belong to the shared string manager, not to the library: they outlive it
    // and the host releases them.
    FreeLibrary(probe);
    EXPECT_STREQ(L"abc (made in the probe)", made);
    made += L"!";
    EXPECT_EQ(24, made.GetLength());
}

}  // namespace
