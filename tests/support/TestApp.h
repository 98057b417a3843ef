// SPDX-License-Identifier: MIT
// The application object of every test program, and main(): a test is an ordinary
// framework host started with AfxWinInit from main().
#pragma once

#include <afxwin.h>

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(L"TQBase tests") {}
};

CTestApp& TestApp();
