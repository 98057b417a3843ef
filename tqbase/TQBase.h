// TQBase: common services for Windows desktop utilities. A host includes this header to
// reach every export of TQBase.dll.
#pragma once

#include <afxwin.h>

#include "frame/TQExport.h"
#include "frame/TextConversion.h"
#include "ui/MessageBox.h"
#include "ui/DialogEx.h"
#include "filesystem/PathHelpers.h"
// Files, folders and disks. Values chosen where the system leaves them open:
// GetFileSize gives -1 when the file's status cannot be read (an empty file gives 0);
// RecursiveCreateDirectory creates a bare relative name (no `\`) in the current folder;
// the disk functions give 0, and the size texts "0", for an empty path.
#include "filesystem/FileSystem.h"
