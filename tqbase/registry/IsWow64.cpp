// SPDX-License-Identifier: MIT
#include "RegistryValues.h"

#include "Wow64Query.h"

int IsWow64()
{
    // Looked up at every call: nothing about the process's bitness is remembered.
    HMODULE kernel = ::GetModuleHandleW(L"kernel32");
    auto isWow64Process = kernel == nullptr
        ? nullptr
        : reinterpret_cast<tqreg::IsWow64ProcessFn>(::GetProcAddress(kernel, "IsWow64Process"));
    return tqreg::AskWow64(isWow64Process, ::GetCurrentProcess());
}
