// SPDX-License-Identifier: MIT
#include "ServiceWait.h"

#include <algorithm>

namespace tqbase {

// Only a stop wait has a tolerated state, running. Once the pending state has been seen, that
// state no longer counts and fails the wait like any other.
ServiceWait::ServiceWait(unsigned long target, unsigned long pending, unsigned long toleratedBefore,
                         unsigned long long startMs)
    : m_target(target), m_pending(pending), m_toleratedBefore(toleratedBefore), m_startMs(startMs)
{
}

ServiceWait ServiceWait::ForStart(unsigned long long startMs)
{
    return ServiceWait(ServiceState::Running, ServiceState::StartPending, 0, startMs);
}

ServiceWait ServiceWait::ForStop(unsigned long long startMs)
{
    return ServiceWait(ServiceState::Stopped, ServiceState::StopPending, ServiceState::Running, startMs);
}

WaitStep ServiceWait::Next(const ServiceStatusSample& status, unsigned long long nowMs)
{
    if (status.state == m_target)
        return {WaitVerdict::Reached, 0};

    const bool pending = status.state == m_pending;
    const bool notYetMoved = !m_seenPending && m_toleratedBefore != 0 && status.state == m_toleratedBefore;
    if (!pending && !notYetMoved)
        return {WaitVerdict::Failed, 0};
    if (pending)
        m_seenPending = true;

    // Only the pending state's hint speaks about this transition.
    const unsigned long hint = pending ? status.waitHint : 0;
    // Progress is a first sample, a new state or a new checkpoint. Each one restarts the progress
    // timer with this sample's clamped hint.
    if (!m_hasProgress || status.state != m_lastState || status.checkPoint != m_lastCheckPoint) {
        m_hasProgress = true;
        m_lastState = status.state;
        m_lastCheckPoint = status.checkPoint;
        m_lastProgressMs = nowMs;
        m_progressLimitMs = std::clamp(hint, kMinProgressMs, kMaxProgressMs);
    }

    // Example: a wait begun at 0 sees progress at 1000 with hint 30000, so the deadline is
    // min(120000, 1000 + 30000) = 31000.
    const unsigned long long deadline =
        std::min(m_startMs + kMaxWaitMs, m_lastProgressMs + m_progressLimitMs);
    if (nowMs >= deadline)
        return {WaitVerdict::Failed, 0};

    unsigned long pause = std::clamp(hint / 10, kMinPauseMs, kMaxPauseMs);
    // A pause that would sleep past the deadline is cut to end on it. The next query then comes at
    // the deadline and fails unless the target is reached.
    if (deadline - nowMs < pause)
        pause = static_cast<unsigned long>(deadline - nowMs);
    return {WaitVerdict::Poll, pause};
}

}  // namespace tqbase
