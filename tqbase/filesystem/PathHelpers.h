// Path and file helpers: the host's own folder, path splitting and completion, existence
// and size of files.
#pragma once

#include <afx.h>

#include "../frame/TQExport.h"

// 1 when a file or folder of that name exists (the runtime's access test in existence-only
// mode), else 0: missing, malformed, empty and unreachable paths all give 0.
TQBASE_API int IsFileExist(CString path);
