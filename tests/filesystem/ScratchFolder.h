// SPDX-License-Identifier: MIT
// Test helpers for the file-system tests: a guard that every path a test hands to a
// deleting or creating call lies inside the test's own scratch folder, and access to the
// Unix side of Wine (Unix paths, Unix programs) for what Windows calls cannot make here:
// symbolic links and the file system's own block counts.
#pragma once

#include "TempFolder.h"

#include <afx.h>

#include <string>

// True only when `path` lies strictly below the scratch folder: its full path starts with
// the folder's full path and a separator, with more after it. Empty paths, "\", drive
// roots, the scratch folder itself and everything outside are refused.
bool IsInsideScratch(const TempFolder& scratch, const CString& path);

// The Unix file name that Wine maps a Windows path to (empty when it cannot).
std::string UnixFileName(const CString& windowsPath);

// Runs a Unix shell command (Wine starts Unix executables given by their Unix path), waits
// for it and returns its standard output. The output goes through a file in the scratch
// folder: Wine hands a Unix program no Windows pipe, and its process handle cannot be
// waited for (the output file appears once the command has finished).
// Paths in `command` are best put in single quotes.
std::string RunUnixShell(const TempFolder& scratch, const std::string& command);

// Starts a Unix program by its command line (Unix path first; arguments split as Windows
// splits them, so quote with double quotes). Wine cannot wait for it: false only when it
// could not be started.
bool StartUnixProgram(const std::string& commandLine);

// The whole content of a file, empty when it cannot be read.
std::string ReadWholeFile(const CString& path);

// Makes a Unix symbolic link `link` -> `target` (both Windows paths inside the scratch
// folder), and removes such a link (the link only, never its target).
bool MakeUnixSymlink(const TempFolder& scratch, const CString& target, const CString& link);
void RemoveUnixSymlink(const TempFolder& scratch, const CString& link);
