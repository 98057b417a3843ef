// SPDX-License-Identifier: MIT
// The sample host's application object.
//
// Command line:
//   (nothing)         the main dialog, in the user's language where the host has it
//   --tour <folder>   the guided tour (TourGuide.h): every page in both languages and one
//                     message box, saved as pictures into <folder>; exit code 0 when every
//                     step worked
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
    CString m_tourFolder;
    int m_exitCode = 0;
    bool m_comInitialised = false;
};

CSampleApp& SampleApp();

// The text of `code` in the language the host shows now.
CString AppText(const wchar_t* code);
