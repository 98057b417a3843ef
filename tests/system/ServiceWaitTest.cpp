// SPDX-License-Identifier: MIT
// The rule that ends StartService2's waits: each scenario is a series of status queries
// with the time they answered, and what the rule says after each.
#include "ServiceWait.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tqbase::ServiceWait;
using tqbase::WaitVerdict;
namespace State = tqbase::ServiceState;

// One status query as the rule sees it: the reported state, checkpoint and wait hint, and the
// clock in ms when it answered. It also holds the expected verdict and the pause expected before
// the next query, which is checked only for Poll.
struct Query
{
    unsigned long state, checkPoint, waitHint;
    unsigned long long nowMs;
    WaitVerdict verdict;
    unsigned long pauseMs;
};

struct Scenario
{
    // Printed with each failure to name the scenario.
    const char* what;
    bool stop;   // a stop wait; otherwise a start wait
    std::vector<Query> queries;
};

// Short aliases keep the scenario tables readable.
constexpr auto Poll = WaitVerdict::Poll;
constexpr auto Reached = WaitVerdict::Reached;
constexpr auto Failed = WaitVerdict::Failed;

TEST(ServiceWait, EndsEveryWaitAsTheRuleSays)
{
    // The tables expect a pause of a tenth of the hint held between 100 and 10000 ms: 3000 gives
    // 300, 20000 gives 2000, 0 gives 100, 3600000 gives 10000. Without progress the wait fails
    // after the larger of 5 s and the hint, but never after more than 60 s. Even with progress it
    // fails at 120 s, and the last pause is cut to the deadline (4950 gives 50).
    const Scenario scenarios[] = {
        {"start in two checkpoints", false,
         {{State::StartPending, 1, 3000, 0, Poll, 300},
          {State::StartPending, 2, 3000, 300, Poll, 300},
          {State::Running, 0, 0, 600, Reached, 0}}},
        {"already running: no pause at all, whatever hint it carries", false,
         {{State::Running, 0, 3000, 0, Reached, 0}}},
        {"start that falls back to stopped", false,
         {{State::StartPending, 1, 2000, 0, Poll, 200},
          {State::Stopped, 0, 0, 200, Failed, 0}}},
        {"start that failed before the first query", false,
         {{State::Stopped, 0, 0, 0, Failed, 0}}},
        {"a stop racing the start", false,
         {{State::StartPending, 1, 2000, 0, Poll, 200},
          {State::StopPending, 1, 2000, 200, Failed, 0}}},
        {"paused instead of running", false,
         {{State::Paused, 0, 0, 0, Failed, 0}}},
        {"hanging start: gives up after the 5 s floor, the last pause cut to the deadline", false,
         {{State::StartPending, 1, 2000, 0, Poll, 200},
          {State::StartPending, 1, 2000, 4900, Poll, 100},
          {State::StartPending, 1, 2000, 4950, Poll, 50},
          {State::StartPending, 1, 2000, 5000, Failed, 0}}},
        {"hanging start with a 20 s hint: gives up after the hint", false,
         {{State::StartPending, 1, 20000, 0, Poll, 2000},
          {State::StartPending, 1, 20000, 19999, Poll, 1},
          {State::StartPending, 1, 20000, 20000, Failed, 0}}},
        {"a huge hint: pauses of 10 s, gives up after 60 s without progress", false,
         {{State::StartPending, 1, 3600000, 0, Poll, 10000},
          {State::StartPending, 1, 3600000, 55000, Poll, 5000},
          {State::StartPending, 1, 3600000, 60000, Failed, 0}}},
        {"a 0 hint does not spin", false,
         {{State::StartPending, 1, 0, 0, Poll, 100},
          {State::StartPending, 2, 0, 100, Poll, 100}}},
        {"progress every 4 s keeps it going, but not past 120 s", false,
         {{State::StartPending, 1, 0, 0, Poll, 100},
          {State::StartPending, 2, 0, 4000, Poll, 100},
          {State::StartPending, 3, 0, 8000, Poll, 100},
          {State::StartPending, 30, 0, 116000, Poll, 100},
          {State::StartPending, 31, 0, 119950, Poll, 50},
          {State::StartPending, 32, 0, 120000, Failed, 0}}},
        {"stop through stop-pending", true,
         {{State::StopPending, 1, 3000, 0, Poll, 300},
          {State::StopPending, 2, 3000, 300, Poll, 300},
          {State::Stopped, 0, 0, 600, Reached, 0}}},
        {"stop that reacts late: running is tolerated with the short pause, stale hint ignored", true,
         {{State::Running, 0, 3000, 0, Poll, 100},
          {State::Running, 0, 3000, 100, Poll, 100},
          {State::StopPending, 1, 3000, 200, Poll, 300},
          {State::Stopped, 0, 0, 500, Reached, 0}}},
        {"stop never taken up: gives up after 5 s", true,
         {{State::Running, 0, 3000, 0, Poll, 100},
          {State::Running, 0, 3000, 4950, Poll, 50},
          {State::Running, 0, 3000, 5000, Failed, 0}}},
        {"running again after it began to stop", true,
         {{State::StopPending, 1, 3000, 0, Poll, 300},
          {State::Running, 0, 0, 300, Failed, 0}}},
        {"start-pending during a stop", true,
         {{State::StartPending, 1, 3000, 0, Failed, 0}}},
    };
    for (const Scenario& s : scenarios) {
        // Both waits begin at clock 0, so each query's nowMs is the time since the wait began.
        ServiceWait wait = s.stop ? ServiceWait::ForStop(0) : ServiceWait::ForStart(0);
        for (size_t i = 0; i < s.queries.size(); ++i) {
            const Query& q = s.queries[i];
            // The wait object keeps what earlier queries reported, so a scenario's queries must be
            // fed in order to the same object.
            const tqbase::WaitStep step = wait.Next({q.state, q.checkPoint, q.waitHint}, q.nowMs);
            EXPECT_EQ(q.verdict, step.verdict) << s.what << ", query " << i;
            // Reached and Failed end the wait, so only a Poll verdict has a pause to compare.
            if (q.verdict == Poll) {
                EXPECT_EQ(q.pauseMs, step.pauseMs) << s.what << ", query " << i;
            }
        }
    }
}

// Starting at 1000 rather than 0 checks that the bound counts from the start time passed in.
TEST(ServiceWait, NoWaitOutlivesItsBound)
{
    // Whatever a service reports, the total of the pauses stays within kMaxWaitMs: here a
    // service that reports a new checkpoint with a huge hint at every query.
    ServiceWait wait = ServiceWait::ForStart(1000);
    unsigned long long now = 1000;
    unsigned long checkPoint = 0;
    for (;;) {
        // A new checkpoint each time counts as progress, and 0xFFFFFFFF is the largest hint a
        // DWORD holds, so only the overall bound can end this wait.
        const tqbase::WaitStep step = wait.Next({State::StartPending, ++checkPoint, 0xFFFFFFFFul}, now);
        if (step.verdict != Poll) {
            EXPECT_EQ(Failed, step.verdict);
            break;
        }
        // A zero pause would leave the clock where it is and loop forever.
        ASSERT_GT(step.pauseMs, 0u);
        now += step.pauseMs;
        ASSERT_LE(now, 1000 + ServiceWait::kMaxWaitMs);
    }
    // The final pause must land exactly on the bound: cut to the deadline, not overshooting it.
    EXPECT_EQ(1000 + ServiceWait::kMaxWaitMs, now);
}

}  // namespace
