// SPDX-License-Identifier: MIT
// HostScan.h - the codes a host looks up, gathered from its programs, resource scripts and
// sources (what dict extract writes and dict check --host compares with).
//
// Inputs: a name ending in ".rc" is a resource script (RcScript.h), anything else a program
// or library file read through its resources (ProgramResources.h). Sources: every C++ file
// (.c .cc .cpp .cxx .h .hh .hpp .hxx .inl .ipp) under the folder and its subfolders, in
// name order (SourceScan.h); TranslateCode is always a keyword. Text files are read as
// UTF-16 when they start with its byte-order mark, as UTF-8 when they are valid UTF-8
// (with or without its mark), otherwise in the process's ANSI code page.
//
// References, as PO "#:" lines carry them (one word each): "SampleHost.rc:33",
// "MainDlg.cpp:133" (path below the sources folder), "tqdemo.exe:dialog-102/1001" (a
// control by its id), "tqdemo.exe:dialog-102" (a title), "tqdemo.exe:menu-100/32771",
// "tqdemo.exe:menu-100" (a popup), "tqdemo.exe:string-113".
#pragma once

#include "CodeSet.h"
#include "Command.h"
#include "SourceScan.h"

#include <set>
#include <string>
#include <vector>

namespace extract {

struct HostScanOptions
{
    std::vector<std::wstring> inputs;  // programs and .rc files
    std::wstring sources;              // empty: none
    std::vector<Keyword> keywords;     // besides TranslateCode
};

struct HostScan
{
    CodeSet codes;
    std::set<std::wstring> literals;  // every string literal of the sources
    bool sourcesRead = false;
    std::vector<std::wstring> warnings;
};

// Takes "--sources <folder>" and "--keyword <name[:n]>" (repeatable) out of `args`;
// `takeInputs`: the other words are inputs, else they are left in `rest`. False with
// `error` for a missing value or a bad keyword.
bool ParseHostOptions(const cli::Arguments& args, bool takeInputs, HostScanOptions& options, cli::Arguments& rest,
                      std::wstring& error);

// False with `error` when an input or the sources cannot be read.
bool ScanHost(const HostScanOptions& options, HostScan& scan, std::wstring& error);

}  // namespace extract
