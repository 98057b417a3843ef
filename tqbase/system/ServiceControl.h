// SPDX-License-Identifier: MIT
// Service control: set a service to start automatically and start it with the system's
// own tools, test whether it runs, and toggle it between stopped and running.
//
// Choices:
// * ServiceStart starts "<system folder>\sc.exe" config "<name>" start= auto and then
//   "<system folder>\net.exe" start "<name>", hidden, by full path, never through a shell
//   or a search path. The name is always one quoted argument: it goes in double quotes
//   (an empty name stays one empty argument), each inner " becomes \", and n
//   backslashes before an inner or the closing quote become 2n. It waits for neither tool; the second is not tried when the
//   first cannot be started. The application object's wait cursor shows for the call.
// * StartService2 waits for the new state, but never for ever: a wait ends with 0 when
//   the service settles in a state that is neither the target nor its pending state
//   (for example a start that falls back to stopped), when it shows no progress within
//   its wait hint (clamped to 5..60 s), and at the latest 120 s after the wait began.
//   Between queries it sleeps a tenth of the wait hint, clamped to 0.1..10 s. A service
//   already in the target state ends the wait at once. A stop accepts "still running"
//   until the service first reports stop-pending.
#pragma once

#include <afx.h>

#include "../frame/TQExport.h"

// Sets the service to start automatically and starts it, by running the system tools;
// returns as soon as they are started. Reports nothing.
TQBASE_API void ServiceStart(CString name);

// 1 when the service's status can be read and it is running, else 0 (missing services,
// no rights and failed queries included).
TQBASE_API int IsSvcRun(const wchar_t* name);

// Toggles the service: a stopped one is started, a running one stopped. 1 when it
// reached the new state; 0 for every failure, for a service in any other state (pending,
// paused), and for a wait that ended without the new state (see above).
TQBASE_API int StartService2(CString name);
