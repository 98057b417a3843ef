// SPDX-License-Identifier: MIT
#include "GuiObjects.h"

#include "ProcessHandles.h"

#include <windows.h>

#include <set>

namespace {

// A process's user handles are indexes into one table, spaced two apart from 0x20 up.
constexpr UINT_PTR kFirstUserHandle = 0x20;
// Even values from 0x20 to 0xFFFE: 32720 probes per count.
constexpr UINT_PTR kLastUserHandle = 0xFFFE;

// State shared by one enumeration: the process to keep and every window already counted.
struct WindowWalk
{
    DWORD self = 0;
    std::set<HWND> seen;
};

BOOL CALLBACK CollectOwn(HWND hWnd, LPARAM lParam);

void CollectWithChildren(HWND hWnd, WindowWalk& walk)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(hWnd, &process);
    // The set drops repeats: EnumChildWindows already reaches every descendant, so the nested
    // calls meet grandchildren a second time, and returning early also skips enumerating their
    // children again.
    if (process != walk.self || !walk.seen.insert(hWnd).second)
        return;
    ::EnumChildWindows(hWnd, &CollectOwn, reinterpret_cast<LPARAM>(&walk));
}

BOOL CALLBACK CollectOwn(HWND hWnd, LPARAM lParam)
{
    CollectWithChildren(hWnd, *reinterpret_cast<WindowWalk*>(lParam));
    // TRUE keeps the enumeration going to the last window.
    return TRUE;
}

long CountOwnWindows()
{
    WindowWalk walk;
    walk.self = ::GetCurrentProcessId();
    ::EnumWindows(&CollectOwn, reinterpret_cast<LPARAM>(&walk));
    // Message-only windows are not top-level windows of the desktop.
    for (HWND hWnd = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); hWnd != nullptr;
         hWnd = ::FindWindowExW(HWND_MESSAGE, hWnd, nullptr, nullptr))
        CollectWithChildren(hWnd, walk);
    // Top-level, message-only and child windows, each counted once.
    return static_cast<long>(walk.seen.size());
}

long CountOwnMenus()
{
    long count = 0;
    for (UINT_PTR value = kFirstUserHandle; value <= kLastUserHandle; value += 2) {
        if (::IsMenu(reinterpret_cast<HMENU>(value)))
            ++count;
    }
    return count;
}

}  // namespace

long CountGdiObjects()
{
    long count = 0;
    // 65535 probes; a nonzero object type means a live GDI object at that value.
    for (UINT_PTR value = 1; value <= 0xFFFF; ++value) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0)
            ++count;
    }
    return count;
}

// The window and menu counts are added into one USER figure.
long CountUserObjects() { return CountOwnWindows() + CountOwnMenus(); }

ProcessResources ProcessResources::Now()
{
    ProcessResources r;
    r.handles = CountProcessHandles();
    r.gdi = CountGdiObjects();
    r.user = CountUserObjects();
    return r;
}

bool operator==(const ProcessResources& a, const ProcessResources& b)
{
    // Equal only when all three counts match.
    return a.handles == b.handles && a.gdi == b.gdi && a.user == b.user;
}

std::ostream& operator<<(std::ostream& out, const ProcessResources& r)
{
    return out << "handles " << r.handles << ", GDI " << r.gdi << ", USER " << r.user;
}
