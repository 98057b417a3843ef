// TQBase: common services for Windows desktop utilities. A host includes this header to
// reach every export of TQBase.dll.
#pragma once

#include <afxwin.h>

#include "frame/TQExport.h"
#include "frame/TextConversion.h"
#include "ui/MessageBox.h"
#include "ui/DialogEx.h"
#include "filesystem/PathHelpers.h"
#include "dictionary/Translation.h"
