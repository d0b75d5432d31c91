#pragma once

#include "engine/core/Engine.h"
#include "mediation/hub/All_AdsManager.h"
#include "platform/ads/AdPlatform.h"
#include "tests/mediation/support/AdFixture.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace n1test {

inline constexpr int kFramesPerSecond = 60;

// A release build: the scene's own unit ids, no test units.
inline adtest::AdFixtureOptions release(platform::AdWorld world = {}) {
    adtest::AdFixtureOptions o;
    o.build = engine::BuildKind::Release;
    o.world = std::move(world);
    return o;
}

// The hub's diagnostic lines on, after its wake turned them off in a release build.
inline void show_logs() {
    engine::Debug::set_logger_enabled(true);
    All_AdsManager::statics.Instance->isShowLogs = true;
}

inline bool run_until(adtest::AdFixture& f, const std::function<bool()>& done, double max_seconds = 10.0) {
    return f.p().run_until(done, static_cast<int>(max_seconds * kFramesPerSecond));
}

// Game seconds from the moment `component` schedules `operation` until that delayed call fires; -1 if it
// never does within `max_seconds`.
inline double retry_delay_of(adtest::AdFixture& f, engine::Component& component, std::string_view operation,
                             double max_seconds = 70.0) {
    if (!run_until(
            f, [&] { return component.IsInvoking(operation); }, 5.0)) {
        return -1.0;
    }
    const double scheduled = engine::Time::time();
    if (!run_until(
            f, [&] { return !component.IsInvoking(operation); }, max_seconds)) {
        return -1.0;
    }
    return engine::Time::time() - scheduled;
}

// The units of the first network's calls whose text is `what`, in order.
inline std::vector<std::string> units_of(adtest::AdFixture& f, std::string_view what) {
    std::vector<std::string> units;
    for (const platform::AdRecord& r : f.ads().journal().records()) {
        if (r.network == platform::AdNetwork::First && r.what == what) {
            units.push_back(r.unit);
        }
    }
    return units;
}

inline int count_for(adtest::AdFixture& f, std::string_view unit, std::string_view what) {
    const auto units = units_of(f, what);
    return static_cast<int>(std::count(units.begin(), units.end(), std::string(unit)));
}

} // namespace n1test
