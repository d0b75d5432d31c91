/*
 * Builds the engine's parts for one run, registers the run as the current process and drives it
 * frame by frame. The constructor claims the single process slot, resets registered statics, fills
 * the device profile and asks for scene 0. After that, step fixes the order of a frame's phases,
 * and the run_ methods loop over it with different stop conditions. Pause and focus changes wait
 * in a locked queue until the next step delivers them.
 */
#include "engine/core/Process.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::atomic<Process*> Process::current_{nullptr};

namespace {
// Zero, negative, NaN and infinite values fall back to 1/60, so the clock gets a positive, finite
// step.
double usable_frame_time(double seconds) {
    return seconds > 0.0 && std::isfinite(seconds) ? seconds : 1.0 / 60.0;
}
} // namespace

// claim_ is the first member, so this runs before the other members are built, and the slot is
// released after they are gone. Their constructors and destructors can therefore still reach
// current().
Process::Claim::Claim(Process* self) {
    Process* none = nullptr;
    if (!current_.compare_exchange_strong(none, self)) {
        std::fputs("engine: a second Process was created while one is alive\n", stderr);
        std::abort();
    }
}

Process::Claim::~Claim() {
    current_.store(nullptr);
}

Process::Process(ProcessOptions options)
    : claim_(this), options_(std::move(options)), log_(options_.log_echo), data_(options_.data_dir),
      prefs_(data_.file("prefs.sqlite"), log_, &writes_), random_(options_.seed),
      clock_(usable_frame_time(options_.frame_time)), scheduler_(clock_), world_(clock_, scheduler_),
      scenes_(options_.scenes) {
    StaticReset::run_all();
    device_.ram_mb = options_.ram_mb;
    device_.reachability.store(options_.reachability);
    device_.build = options_.build;
    device_.screen_width = options_.screen_width;
    device_.screen_height = options_.screen_height;
    device_.dpi = options_.dpi;
    if (std::string error; !options_.audio_out.empty() &&
                           !audio::AudioSystem::open(*this).write_wav(options_.audio_out, error)) {
        Debug::LogError(error);
    }
    if (scenes_.build_list().size() > 0) {
        scenes_.load(0);
    }
}

Process::~Process() {
    world_.teardown();
    scheduler_.clear();
    // Popped one at a time so that the newest goes first. An extension requested inside another's
    // constructor was pushed before it, and so outlives it.
    while (!extensions_.empty()) {
        extensions_.pop_back();
    }
    log_.set_echo(nullptr);
}

Process& Process::current() {
    Process* process = current_.load();
    if (process == nullptr) {
        std::fputs("engine: no Process is running\n", stderr);
        std::abort();
    }
    return *process;
}

Process* Process::current_or_null() {
    return current_.load();
}

void Process::step() {
    if (stepping_) {
        Debug::LogError("A frame cannot be run from inside a frame");
        return;
    }
    stepping_ = true;
    clock_.begin_frame();
    deliver_app_events();
    input_.begin_frame(clock_.real_time());
    scenes_.complete_pending_load(world_);
    world_.run_starts();
    const int fixed_steps = clock_.take_fixed_steps();
    for (int i = 0; i < fixed_steps; ++i) {
        clock_.begin_fixed_step();
        world_.run(Hook::FixedUpdate);
        hooks_.physics_step.call(static_cast<float>(Clock::fixed_delta));
    }
    clock_.end_fixed_steps();
    hooks_.before_update.call();
    world_.run(Hook::Update);
    scheduler_.resume_frame_waits();
    scheduler_.resume_second_waits();
    scheduler_.resume_realtime_waits();
    scheduler_.fire_invokes();
    world_.run(Hook::LateUpdate);
    hooks_.render.call();
    scheduler_.resume_end_of_frame();
    world_.flush_destroys();
    stepping_ = false;
}

void Process::run_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        step();
    }
}

void Process::run_seconds(double seconds) {
    const double end = clock_.real_time() + seconds;
    // The epsilon keeps rounding in the summed clock from costing one extra frame.
    while (clock_.real_time() < end - Clock::due_epsilon) {
        step();
    }
}

bool Process::run_game_seconds(double seconds, int max_frames) {
    const double end = clock_.game_time() + seconds;
    for (int i = 0; i < max_frames && clock_.game_time() < end - Clock::due_epsilon; ++i) {
        step();
    }
    return clock_.game_time() >= end - Clock::due_epsilon;
}

// After the last frame pred is checked once more, so max_frames = 3 gives up to four checks, and 0
// gives one check and no frame.
bool Process::run_until(const std::function<bool()>& pred, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (pred()) {
            return true;
        }
        step();
    }
    return pred();
}

void Process::raise_pause(bool paused) {
    std::lock_guard lock(app_events_mutex_);
    app_events_.push_back({false, paused});
}

void Process::raise_focus(bool focused) {
    std::lock_guard lock(app_events_mutex_);
    app_events_.push_back({true, focused});
}

void Process::deliver_app_events() {
    {
        std::lock_guard lock(app_events_mutex_);
        // Swapped out under the lock and sent without it, so a handler may raise another event
        // without deadlock; that one lands in app_events_ and waits for the next frame.
        app_events_delivering_.swap(app_events_);
    }
    for (const AppEvent& event : app_events_delivering_) {
        world_.send_application_event(event.focus ? Hook::ApplicationFocus : Hook::ApplicationPause,
                                      event.value);
    }
    app_events_delivering_.clear();
}

} // namespace engine
