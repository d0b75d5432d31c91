/*
 * Queues incoming messages under a mutex and hands them out in arrival order from pass(). While
 * on_message has no handler, they stay queued.
 */
#include "platform/analytics/PushMessaging.h"

namespace platform::analytics {

void PushMessaging::deliver_message(PushMessage message) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(message));
}

void PushMessaging::pass(const std::string& token) {
    if (!token_sent_ && on_token.size() > 0) {
        token_sent_ = true;
        on_token.raise({token});
    }
    if (on_message.size() == 0) {
        return;
    }
    std::vector<PushMessage> batch;
    {
        std::lock_guard lock(mutex_);
        // Handlers run without the lock, so one may call deliver_message(); that message waits for
        // a later pass.
        batch.swap(queued_);
    }
    for (const PushMessage& message : batch) {
        on_message.raise(message);
    }
}

} // namespace platform::analytics
