/*
 * Tracks one start from begin to settle and tells a request whether it may go ahead, and from
 * when.
 */
#include "platform/ads/SdkStart.h"

namespace platform {

// A failed start may be begun again; one pending or done keeps its time and outcome.
bool SdkStart::begin(double now, const InitPlan& plan, bool can_complete) {
    if (state_ == State::Pending || state_ == State::Done) {
        return false;
    }
    state_ = State::Pending;
    will_complete_ = can_complete && plan.outcome == InitOutcome::Complete;
    done_at_ = now + plan.delay;
    return true;
}

void SdkStart::settle() {
    if (state_ == State::Pending) {
        state_ = will_complete_ ? State::Done : State::Failed;
    }
}

SdkStart::Reach SdkStart::reach(double now, bool online) const {
    if (!online) {
        return {Refusal{AdErrorCode::NetworkError, "The device is offline."}, now};
    }
    const Refusal not_started{AdErrorCode::NotInitialised, "The SDK is not initialised."};
    switch (state_) {
    case State::Done:
        return {std::nullopt, now};
    case State::Pending:
        // The outcome was fixed in begin but is held back: begun at 10 with a delay of 2, a
        // request at 11 gets 12.
        return will_complete_ ? Reach{std::nullopt, done_at_} : Reach{not_started, done_at_};
    case State::None:
    case State::Failed:
        break;
    }
    return {not_started, now};
}

} // namespace platform
