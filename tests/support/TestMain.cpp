// SPDX-License-Identifier: MIT
// main() of every test program: starts the framework with the test application object,
// then runs the GoogleTest suite.
#include "TestApp.h"

#include <gtest/gtest.h>

namespace {
CTestApp g_testApp;
}

CTestApp& TestApp() { return g_testApp; }

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(GetModuleHandleW(nullptr), nullptr, GetCommandLineW(), SW_SHOWNORMAL);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
