#pragma once

#include "platform/ads/AdKinds.h"
#include "platform/ads/AdWorld.h"

#include <optional>
#include <string>

namespace platform {

// One SDK's start and what it means for a request: none made, under way (and whether it will complete),
// done, or failed. A request made while the start is under way is answered once it is over.
class SdkStart {
public:
    enum class State { None, Pending, Done, Failed };

    struct Refusal {
        AdErrorCode code;
        std::string message;
    };
    // Why a request made now gets no ad, if it does not reach the network, and when it can be answered.
    struct Reach {
        std::optional<Refusal> refusal;
        double earliest = 0.0;
    };

    // Begins a start unless one is under way or done; false when none began.
    bool begin(double now, const InitPlan& plan, bool can_complete);
    // The start's time has come: it is done or failed.
    void settle();

    State state() const { return state_; }
    bool done() const { return state_ == State::Done; }
    double done_at() const { return done_at_; }
    Reach reach(double now, bool online) const;

private:
    State state_ = State::None;
    bool will_complete_ = false;
    double done_at_ = 0.0;
};

} // namespace platform
