// TQBase: common services for Windows desktop utilities. A host includes this header to
// reach every export of TQBase.dll.
#pragma once

#include <afxwin.h>

#include "frame/TQExport.h"
#include "frame/TextConversion.h"
#include "ui/MessageBox.h"
#include "ui/DialogEx.h"
#include "filesystem/PathHelpers.h"
// Registry: the TQReg family (native view) and the classic helpers. TQRegDeleteKey answers
// TQREGDELETEKEY_DELETED (2) after a successful deletion, 1 when the key cannot be opened
// and 0 when the value's deletion is refused.
#include "registry/Registry.h"
