// SPDX-License-Identifier: MIT
// The sample host's application object.
//
// Command line:
//   (nothing)         the main dialog, in the user's language where the host has it
//   --quit            starts and ends at once without a window (scripts use it to bring
//                     up Wine's session)
#pragma once

#include <afxwin.h>

#include "HostLanguage.h"

class CSampleApp : public CWinApp
{
public:
    CSampleApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    CHostLanguage& Language() { return m_language; }

private:
    CHostLanguage m_language;
    bool m_comInitialised = false;
};

CSampleApp& SampleApp();

// The text of `code` in the language the host shows now.
CString AppText(const wchar_t* code);
