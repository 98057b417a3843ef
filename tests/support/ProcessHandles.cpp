// SPDX-License-Identifier: MIT
#include "ProcessHandles.h"

#include <windows.h>

#include <vector>

namespace {

// The system's layout of one entry of the handle table and of the table itself.
struct HandleEntry
{
    // One entry of the system handle table. processId holds only 16 bits of the owning process's
    // id.
    USHORT processId;
    USHORT creatorBackTraceIndex;
    UCHAR objectTypeIndex;
    UCHAR handleAttributes;
    USHORT handleValue;
    PVOID object;
    ULONG grantedAccess;
};

struct HandleTable
{
    ULONG count;
    // `count` entries follow in the buffer. The one-element array only marks where they start.
    HandleEntry entries[1];
};

using NtQuerySystemInformationFn = LONG(NTAPI*)(ULONG infoClass, PVOID buffer, ULONG length,
                                                PULONG returned);
constexpr ULONG kSystemHandleInformation = 16;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

}  // namespace

long CountProcessHandles()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll");
    auto query = ntdll == nullptr ? nullptr
        : reinterpret_cast<NtQuerySystemInformationFn>(::GetProcAddress(ntdll, "NtQuerySystemInformation"));
    if (query == nullptr)
        return -1;
    std::vector<BYTE> buffer(1 << 16);
    // After 16 size mismatches in a row, the count gives up and returns -1.
    for (int attempt = 0; attempt < 16; ++attempt) {
        ULONG returned = 0;
        LONG status = query(kSystemHandleInformation, buffer.data(),
                            static_cast<ULONG>(buffer.size()), &returned);
        if (status == kInfoLengthMismatch) {
            // The buffer doubles, or grows to the reported size plus 4096 when that is larger: a
            // 65536-byte buffer with 300000 reported becomes 304096.
            buffer.resize(buffer.size() * 2 > returned ? buffer.size() * 2 : returned + 4096);
            continue;
        }
        // A negative status is any other failure.
        if (status < 0)
            return -1;
        const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
        // The id is cut to 16 bits to match the entry's field, so ids are compared by their low 16
        // bits.
        const USHORT self = static_cast<USHORT>(::GetCurrentProcessId());
        long count = 0;
        for (ULONG i = 0; i < table->count; ++i) {
            if (table->entries[i].processId == self)
                ++count;
        }
        return count;
    }
    return -1;
}
