// The life of temporary wrappers: the thread's message depth, the numbering of temporaries,
// and deleting them (the rules are in afximpl.h).
#include "afxwin.h"
#include "afximpl.h"

namespace {
// Plain values only: thread_local objects with destructors are not safe in our DLLs
// (docs/PLATFORM.md), values without one are.
struct TemporaryState
{
    int nMessageDepth;
    ULONGLONG nNextSerial;
};
thread_local TemporaryState t_state = {0, 1};
}  // namespace

CMessageScope::CMessageScope() noexcept { ++t_state.nMessageDepth; }
CMessageScope::~CMessageScope() { --t_state.nMessageDepth; }

int AfxMessageDepth() noexcept { return t_state.nMessageDepth; }
ULONGLONG AfxNextTemporarySerial() noexcept { return t_state.nNextSerial++; }
ULONGLONG AfxTemporarySerialNow() noexcept { return t_state.nNextSerial; }

void AFXAPI AfxDeleteTempMaps()
{
    AfxDeleteTempMapsSince(0);
}

int AFXAPI AfxTestTemporaryCount()
{
    return AfxTemporaryWindowCount() + AfxTemporaryGdiCount() + AfxTemporaryMenuCount();
}
