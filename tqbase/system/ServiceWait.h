// SPDX-License-Identifier: MIT
// How long StartService2 waits for a service to reach its new state, and how often it
// looks.
//
// Pure logic on status samples and a millisecond clock, free of Win32, so that every
// ending can be checked with plain data. The caller queries the service, hands each
// status to Next() with the current time, and sleeps for the pause it is told.
//
// The rule for one wait (start: target running, pending state start-pending; stop:
// target stopped, pending state stop-pending):
// * The target state ends the wait with success at once; no pause is spent on a service
//   that is already there.
// * The transition's own pending state keeps the wait going while the service shows
//   progress: a new state or a new checkpoint. Without progress the wait gives up after
//   the wait hint of the last status that showed progress, clamped to
//   kMinProgressMs..kMaxProgressMs (a 0 hint still gets kMinProgressMs; a huge one
//   cannot hold the caller longer than kMaxProgressMs).
// * A stop wait tolerates the running state until the service has reported
//   stop-pending: a service may take a moment to react to the stop control. A start
//   wait tolerates nothing else: the service control manager reports start-pending as
//   soon as a start has been accepted, so a stopped service after that has failed to
//   start and fallen back.
// * Any other state (a stopped service during a start, a running service after it began
//   to stop, a stop racing a start, paused or a pause or continue pending) means the
//   service settled somewhere else: the wait ends with failure at once.
// * Whatever happens, a wait ends with failure kMaxWaitMs after it began: the bound on
//   the whole call is kMaxWaitMs plus one status query.
// * The pause between two queries is a tenth of the status's wait hint, clamped to
//   kMinPauseMs..kMaxPauseMs (a 0 hint does not spin, a huge one does not stall), and
//   never runs past the moment at which the wait would give up. Wine reports a stale,
//   non-zero hint for a running service: the tolerated running state is therefore timed
//   with kMinProgressMs and paused with kMinPauseMs, whatever hint it carries.
#pragma once

namespace tqbase {

// Service states, with the numbers the service control manager uses.
namespace ServiceState {
constexpr unsigned long Stopped = 1;
constexpr unsigned long StartPending = 2;
constexpr unsigned long StopPending = 3;
constexpr unsigned long Running = 4;
constexpr unsigned long ContinuePending = 5;
constexpr unsigned long PausePending = 6;
constexpr unsigned long Paused = 7;
}  // namespace ServiceState

struct ServiceStatusSample
{
    unsigned long state;
    unsigned long checkPoint;
    unsigned long waitHint;   // milliseconds
};

enum class WaitVerdict { Reached, Failed, Poll };

struct WaitStep
{
    WaitVerdict verdict;
    unsigned long pauseMs;    // only for Poll: sleep this long, then query again
};

class ServiceWait
{
public:
    static constexpr unsigned long kMinPauseMs = 100;
    static constexpr unsigned long kMaxPauseMs = 10000;
    static constexpr unsigned long kMinProgressMs = 5000;
    static constexpr unsigned long kMaxProgressMs = 60000;
    static constexpr unsigned long kMaxWaitMs = 120000;

    // A wait for a started service to run, or for a stopped one to stop, begun at startMs.
    static ServiceWait ForStart(unsigned long long startMs);
    static ServiceWait ForStop(unsigned long long startMs);

    // What to do after a status query answered at nowMs (a clock that never goes back).
    WaitStep Next(const ServiceStatusSample& status, unsigned long long nowMs);

private:
    ServiceWait(unsigned long target, unsigned long pending, unsigned long toleratedBefore,
                unsigned long long startMs);

    unsigned long m_target;
    unsigned long m_pending;
    unsigned long m_toleratedBefore;   // state allowed until the pending state shows; 0: none
    unsigned long long m_startMs;
    bool m_seenPending = false;
    bool m_hasProgress = false;
    unsigned long m_lastState = 0;
    unsigned long m_lastCheckPoint = 0;
    unsigned long long m_lastProgressMs = 0;
    unsigned long m_progressLimitMs = 0;
};

}  // namespace tqbase
