// SPDX-License-Identifier: MIT
// Toggling services that never get to run: one whose process ends abruptly while it
// starts (a crash) and one that stays start-pending without progress. StartService2
// answers 0 within the bound of its wait rule (the 5 s progress floor for these wait hints,
// well before the 120 s limit on any wait), and a service left behind is stopped and
// deleted.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "SystemTestHelpers.h"
#include "system/ServiceWait.h"

#include <cstdio>

namespace {

TEST(ServiceFaults, StartService2GivesZeroForACrashingAndAHangingStartWithinItsBound)
{
    using tqbase::ServiceWait;
    for (const wchar_t* mode : {L"crash", L"hang"}) {
        TestService service(mode, L"-reliability");
        ASSERT_TRUE(service.Registered());
        const ULONGLONG start = ::GetTickCount64();
        EXPECT_EQ(0, StartService2(service.Name().c_str())) << testing::PrintToString(std::wstring(mode));
        const ULONGLONG took = ::GetTickCount64() - start;
        std::printf("[ info ] StartService2 of a service that does '%ls' while starting: 0 after %llu ms\n",
                    mode, took);
        EXPECT_LE(took, ServiceWait::kMinProgressMs + 10000ull);
        EXPECT_LT(took, static_cast<ULONGLONG>(ServiceWait::kMaxWaitMs));
        EXPECT_EQ(0, IsSvcRun(service.Name().c_str()));
    }
}

}  // namespace
