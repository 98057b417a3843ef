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

// Runs a Unix program (Wine starts Unix executables given by their Unix path) with
// arguments as one command line, waits for it, and returns its standard output.
// `exitCode` receives its exit code (-1 when it could not start).
std::string RunUnixProgram(const std::wstring& commandLine, int& exitCode);

// Makes a Unix symbolic link `link` -> `target` (both Windows paths inside the scratch
// folder), and removes such a link (the link only, never its target).
bool MakeUnixSymlink(const TempFolder& scratch, const CString& target, const CString& link);
void RemoveUnixSymlink(const TempFolder& scratch, const CString& link);
