/*
 * Turns an object in small timed steps and reads the result from the angle it ends at, so no
 * sector is chosen beforehand. StartNewRun draws a run time, ramps the turning up and then down,
 * and passes the sector to the callbacks. The time setters ignore values that break their limits.
 */
#include "game/rewards/SpinWheel.h"

#include <cmath>

SpinWheel::SpinWheel(int sectors)
    : degrees(sectors > 0 ? 360.0f / static_cast<float>(sectors) : 360.0f), numberOfRewards(sectors) {}

int SpinWheel::AddCallback(ResultCallback callback) {
    reward.push_back({next_id_, std::move(callback)});
    return next_id_++;
}

void SpinWheel::RemoveCallback(int id) {
    std::erase_if(reward, [id](const Entry& e) { return e.id == id; });
}

void SpinWheel::setSlowingTime(float seconds) {
    // With the default times of 2 and 4 s, 1.5 is taken and 2 is ignored.
    if (seconds < maxTime - minTime) {
        timeToSlow = seconds;
    }
}

void SpinWheel::setMaxTime(float seconds) {
    if (seconds >= minTime) {
        maxTime = seconds;
    }
}

void SpinWheel::setMinTime(float seconds) {
    if (seconds <= maxTime) {
        minTime = seconds;
    }
}

void SpinWheel::setOffset() {
    if (offSet != 0.0f && numberOfRewards > 0) {
        // NOLINTNEXTLINE(bugprone-integer-division): whole degrees per reward, as the wheel is laid out
        offSet = static_cast<float>(360 / numberOfRewards) / 2.0f;
    }
}

int SpinWheel::SectorOf(float z_degrees, int sectors) {
    if (sectors <= 0 || !std::isfinite(z_degrees)) {
        return 1;
    }
    float angle = std::fmod(z_degrees, 360.0f);
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // With 8 sectors, 100 degrees is 2.22 sectors in; cut to 2, plus 1, that is sector 3.
    const int sector = static_cast<int>(angle / 360.0f * static_cast<float>(sectors)) + 1;
    return engine::Mathf::Clamp(sector, 1, sectors); // 359.99998 rounds up to the last sector, never past it
}

engine::Routine SpinWheel::StartNewRun() {
    const float run = engine::Random::Range(minTime, maxTime);
    const float speed_up = run - timeToSlow; // settable times could leave no speeding up at all
    float left = run;
    float passed = 0.0f;
    while (left > 0.0f) {
        co_await engine::WaitForSeconds{0.01f};
        left -= 0.01f;
        passed += 0.01f;
        // For a 3 s run with 1 s of slowing, the factor is 0.5 after 1 s, nears 1 at 2 s, and is
        // 0.5 again with 0.5 s left. The tests for zero avoid dividing by it.
        const float factor = left > timeToSlow ? (speed_up > 0.0f ? passed / speed_up : 1.0f)
                                               : (timeToSlow > 0.0f ? left / timeToSlow : 0.0f);
        if (go) {
            go->transform().Rotate(engine::Vector3{0.0f, 0.0f, speed * factor});
        }
    }
    // Read in local space, so a tilted parent does not change the result.
    const int sector = SectorOf(go ? go->transform().localEulerAngles().z : 0.0f, numberOfRewards);
    const std::vector<Entry> callbacks = reward; // a callback may add or remove others
    for (const Entry& entry : callbacks) {
        entry.callback(sector);
    }
}
