// SPDX-License-Identifier: MIT
// The life of temporary wrappers: the thread's message depth and deleting them (the rules
// are in afximpl.h).
#include "afxwin.h"
#include "afximpl.h"

namespace {
// A plain value: thread_local objects with destructors are not safe in our DLLs
// (docs/PLATFORM.md), values without one are.
thread_local int t_nMessageDepth = 0;
}  // namespace

CMessageScope::CMessageScope() noexcept { ++t_nMessageDepth; }
CMessageScope::~CMessageScope() { --t_nMessageDepth; }

int AfxMessageDepth() noexcept { return t_nMessageDepth; }

void AFXAPI AfxDeleteTempMaps()
{
    AfxDeleteTemporaries(TemporaryScope::All);
}

int AFXAPI AfxTestTemporaryCount()
{
    return AfxTemporaryWindowCount() + AfxTemporaryGdiCount() + AfxTemporaryMenuCount();
}
