/*
 * Gives static access to the current process's clock, narrowing its times to float, and checks a
 * new time scale before the clock gets it.
 */
#include "engine/core/Time.h"

#include "engine/core/Process.h"
#include "engine/log/Debug.h"

#include <cmath>

namespace engine {

namespace {
Clock& clock() {
    return Process::current().clock();
}
} // namespace

float Time::time() {
    return static_cast<float>(clock().game_time());
}
float Time::deltaTime() {
    return clock().delta_time();
}
float Time::unscaledTime() {
    return static_cast<float>(clock().real_time());
}
float Time::unscaledDeltaTime() {
    return clock().unscaled_delta_time();
}
float Time::fixedDeltaTime() {
    // A constant of Clock, so this works without a current process.
    return static_cast<float>(Clock::fixed_delta);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(clock().real_time());
}
float Time::timeScale() {
    return clock().time_scale();
}
int Time::frameCount() {
    return static_cast<int>(clock().frame());
}

void Time::set_timeScale(float scale) {
    // The negated test also refuses NaN; 0 is accepted.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Debug::LogError("Time scale must be a finite value of 0 or more");
        return;
    }
    clock().set_time_scale(scale);
}

} // namespace engine
