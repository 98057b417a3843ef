// SPDX-License-Identifier: MIT
// TQBase: common services for Windows desktop utilities. A host includes this header to
// reach every export of TQBase.dll.
#pragma once

#include <afxwin.h>

// TQBASE_VERSION_MAJOR/_MINOR/_PATCH, TQBASE_VERSION_TEXT: the version of this package.
#include <TQBaseVersion.h>

#include "frame/TQExport.h"
#include "frame/TextConversion.h"
#include "ui/MessageBox.h"
#include "ui/DialogEx.h"
// Registry: the TQReg family (native view) and the classic helpers. TQRegDeleteKey answers
// TQREGDELETEKEY_DELETED (2) after a successful deletion, 1 when the key cannot be opened
// and 0 when the value's deletion is refused.
#include "registry/Registry.h"

// Files, folders and disks. Values chosen where the system leaves them open:
// GetFileSize gives -1 when the file's status cannot be read (an empty file gives 0);
// RecursiveCreateDirectory creates a bare relative name (no `\`) in the current folder;
// the disk functions give 0, and the size texts "0", for an empty path.
#include "filesystem/FileSystem.h"

#include "system/SystemServices.h"

// The localisation dictionary and the translation of texts, windows and menus.
#include "dictionary/Translation.h"
#include "dictionary/LibraryLanguage.h"
