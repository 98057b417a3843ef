// SPDX-License-Identifier: MIT
#include "KeyDeletion.h"

namespace tqreg {

namespace {
RegDeleteKeyExFn LookUpDeleteKeyEx()
{
    HMODULE advapi = ::GetModuleHandleW(L"Advapi32");
    if (advapi == nullptr)
        return nullptr;
    return reinterpret_cast<RegDeleteKeyExFn>(::GetProcAddress(advapi, "RegDeleteKeyExW"));
}
}  // namespace

RegDeleteKeyExFn DeleteKeyExEntryPoint()
{
    // Filled once, at first need; threads that arrive meanwhile wait for the one lookup.
    static const RegDeleteKeyExFn entryPoint = LookUpDeleteKeyEx();
    return entryPoint;
}

unsigned long DeleteKeyInView(HKEY root, const wchar_t* path, bool nativeView,
                              RegDeleteKeyExFn deleteKeyEx)
{
    if (!nativeView)
        return static_cast<unsigned long>(::RegDeleteKeyW(root, path));
    if (deleteKeyEx == nullptr)
        return ERROR_CALL_NOT_IMPLEMENTED;
    return static_cast<unsigned long>(deleteKeyEx(root, path, KEY_WOW64_64KEY, 0));
}

}  // namespace tqreg
