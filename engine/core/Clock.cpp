/*
 * Advances game and unscaled time by one constant frame time and turns scaled time into fixed
 * steps. begin_frame must come first in a frame, since it feeds the accumulator that
 * take_fixed_steps spends.
 */
#include "engine/core/Clock.h"

#include <cmath>

namespace engine {

Clock::Clock(double frame_time) : frame_time_(frame_time) {}

void Clock::begin_frame() {
    scale_ = pending_scale_;
    ++frame_;
    const double scaled = frame_time_ * scale_;
    unscaled_delta_ = static_cast<float>(frame_time_);
    delta_ = static_cast<float>(scaled);
    unscaled_time_ += frame_time_;
    time_ += scaled;
    accumulator_ += scaled;
}

int Clock::take_fixed_steps() {
    int steps = 0;
    // A step taken within the tolerance leaves the accumulator just below zero, and the next frame
    // makes it up.
    while (accumulator_ >= fixed_delta - due_epsilon && steps < max_fixed_steps) {
        accumulator_ -= fixed_delta;
        ++steps;
    }
    if (accumulator_ >= fixed_delta) {
        // a frame too long to catch up with: drop the whole steps beyond the cap
        accumulator_ = std::fmod(accumulator_, fixed_delta);
    }
    return steps;
}

void Clock::begin_fixed_step() {
    in_fixed_step_ = true;
    fixed_time_ += fixed_delta;
}

void Clock::end_fixed_steps() {
    in_fixed_step_ = false;
}

} // namespace engine
