/*
 * Records analytics events under one mutex and runs the dependency-check continuations on worker
 * threads listed under a second one. Each check adds a thread to workers_, and pass() joins them
 * before push messaging raises its signals. A logged event goes into events_ first and then to the
 * log file, so memory holds it even when the write fails.
 */
#include "platform/analytics/AnalyticsService.h"

#include "engine/core/VectorTail.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Debug.h"
#include "platform/ads/AdPlatform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform::analytics {

// Destroying a std::thread that is still joinable terminates the process, so the workers are
// joined before the members go.
AnalyticsService::~AnalyticsService() {
    wait_for_continuations();
}

AnalyticsService& AnalyticsService::get() {
    return AdPlatform::current().analytics();
}

void AnalyticsService::check_dependencies(Continuation continuation) {
    const auto& outcomes = platform_.world().analytics.dependency;
    // The atomic increment gives concurrent checks different turns. Once the outcomes run out the
    // last one repeats: with two of them, the third check has turn 2 and reads index 1.
    const auto turn = static_cast<std::size_t>(checks_++);
    const DependencyState state =
        outcomes.empty() ? DependencyState::Available : outcomes[std::min(turn, outcomes.size() - 1)];
    std::lock_guard lock(workers_mutex_);
    workers_.emplace_back(
        [continuation = std::move(continuation), state] { call_if_set(continuation, state); });
}

void AnalyticsService::wait_for_continuations() {
    for (;;) {
        // The threads are swapped out so that the lock is not held during a join; a continuation
        // that starts another check needs it. The loop then picks up the workers added meanwhile.
        std::vector<std::thread> batch;
        {
            std::lock_guard lock(workers_mutex_);
            batch.swap(workers_);
        }
        if (batch.empty()) {
            return;
        }
        for (std::thread& worker : batch) {
            if (worker.get_id() == std::this_thread::get_id()) {
                worker.detach(); // a continuation waiting for itself: it ends on its own
            } else {
                worker.join();
            }
        }
    }
}

void AnalyticsService::log_event(std::string_view name) {
    log_event(name, {});
}

void AnalyticsService::log_event(std::string_view name, std::vector<EventParam> params) {
    nlohmann::ordered_json line{{"name", name}, {"params", nlohmann::ordered_json::object()}};
    for (const EventParam& param : params) {
        // A repeated parameter name keeps only its last value in the JSON line, while events_
        // keeps both.
        std::visit([&](const auto& value) { line["params"][param.name] = value; }, param.value);
    }
    // The lock spans the append and the file write, so concurrent callers leave both in the same
    // order. The JSON line is built before params is moved from.
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), std::move(params)});
    std::string error;
    // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
    // would throw.
    if (!data_.append_line(
            log_file, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), error)) {
        engine::Debug::LogError("analytics: an event was kept in memory only: " + error);
    }
}

std::vector<AnalyticsEvent> AnalyticsService::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<AnalyticsEvent> AnalyticsService::events_since(std::size_t first) const {
    std::lock_guard lock(mutex_);
    return engine::vector_tail(events_, first);
}

std::vector<std::string> AnalyticsService::event_names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : events_) {
        names.push_back(event.name);
    }
    return names;
}

void AnalyticsService::pass() {
    wait_for_continuations();
    push_.pass(platform_.world().analytics.token);
}

} // namespace platform::analytics
