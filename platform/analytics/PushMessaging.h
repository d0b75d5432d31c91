#pragma once

#include "platform/analytics/Values.h"
#include "platform/common/Signal.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform::analytics {

// The push-messaging side of the analytics service. Handlers may subscribe from any thread; tokens and
// messages reach them on the engine's main thread, at the platform's pass.
class PushMessaging {
public:
    Signal<PushToken> on_token;
    Signal<PushMessage> on_message;

    // A message the network delivers; it reaches the handlers at the next pass.
    void deliver_message(PushMessage message);

    // The platform's pass: the registration token goes once to the first handlers, then queued messages.
    void pass(const std::string& token);

private:
    std::mutex mutex_;
    std::vector<PushMessage> queued_;
    bool token_sent_ = false;
};

} // namespace platform::analytics
