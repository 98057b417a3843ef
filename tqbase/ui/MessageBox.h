// SPDX-License-Identifier: MIT
// The library's modal prompt.
#pragma once

#include "../frame/TQExport.h"

// MyMessageBox's result when no box could be shown: (unsigned int)-1, the platform's
// message-box failure value as the unsigned result type holds it.
#define TQMB_NOT_SHOWN 0xFFFFFFFFu

// Shows `text` (null reads as empty) in a skinned modal box and returns the button or key
// that closed it: flags 0 shows OK; any flags with bit 0x4 show Yes and No; any other
// flags show no button. Bit 0x10 adds an icon cell left of the text. Results: IDOK (1) for
// OK or Enter without a focused button, IDCANCEL (2) for Esc or a close command, IDYES (6),
// IDNO (7), and TQMB_NOT_SHOWN when the box cannot be created (without a display, say).
// The owner is the host's main window (or its last active pop-up), disabled while the box
// is open.
TQBASE_API unsigned int MyMessageBox(const wchar_t* text, unsigned int flags);
