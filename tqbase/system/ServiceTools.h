// SPDX-License-Identifier: MIT
// Runs the system tools that set a service to start automatically and start it.
//
// The launcher is a parameter so that the sequence (which commands, in which order, and
// that the second is not tried when the first cannot be started) can be watched without
// starting real tools; ServiceStart passes LaunchHiddenProcess.
#pragma once

#include <functional>
#include <string>

#include "ServiceCommandLine.h"

namespace tqbase {

// Starts one command; true when the process was created.
using ToolLauncher = std::function<bool(const ToolCommand&)>;

// The Windows system folder without a trailing backslash; empty when it cannot be had.
std::wstring SystemFolder();

// Starts the configuration tool, then (only when that process was created) the start
// tool, from the system folder. Waits for neither. Nothing is started when the system
// folder is unknown.
void RunServiceTools(const std::wstring& serviceName, const ToolLauncher& launch);

// CreateProcessW of exactly that program with that command line: hidden window, no
// inherited handles, creation flags 0, the caller's environment and current folder.
// Does not wait; both process handles are closed at once.
bool LaunchHiddenProcess(const ToolCommand& command);

}  // namespace tqbase
