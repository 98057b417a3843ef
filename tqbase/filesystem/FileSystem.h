// SPDX-License-Identifier: MIT
// File system and disks: paths and files, folders, the folder browser, drive capacity.
#pragma once

#include "PathHelpers.h"
#include "DirectoryOperations.h"
#include "FolderBrowser.h"
#include "DiskSpace.h"
