#pragma once

#include <cstdint>

namespace engine {

// The process's clocks: game time (scaled), unscaled time and the fixed-step accumulator. Headless runs
// advance them by a fixed frame time, never by wall time.
class Clock {
public:
    static constexpr double fixed_delta = 0.02;
    static constexpr int max_fixed_steps = 16;
    // Tolerance for "due": sums of frame times land a hair short of decimal delays.
    static constexpr double due_epsilon = 1e-7;

    explicit Clock(double frame_time);

    void begin_frame();
    // Fixed steps that this frame runs (at most max_fixed_steps; time beyond that is dropped).
    int take_fixed_steps();
    void begin_fixed_step();
    void end_fixed_steps();

    double game_time() const { return in_fixed_step_ ? fixed_time_ : time_; }
    double real_time() const { return unscaled_time_; }
    float delta_time() const { return in_fixed_step_ ? static_cast<float>(fixed_delta) : delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    float time_scale() const { return pending_scale_; }
    // Takes effect from the next frame.
    void set_time_scale(float scale) { pending_scale_ = scale; }
    std::int64_t frame() const { return frame_; }

private:
    const double frame_time_;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    double fixed_time_ = 0.0;
    double accumulator_ = 0.0;
    float delta_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    float scale_ = 1.0f;
    float pending_scale_ = 1.0f;
    std::int64_t frame_ = 0;
    bool in_fixed_step_ = false;
};

} // namespace engine
