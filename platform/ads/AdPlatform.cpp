/*
 * Drives the simulated ad services from one hook that runs before each frame's update. The pass
 * publishes the frame's time, ends an offline launch that has run out, lets the services do their
 * due work, and last drops the full-screen ads that have ended. Shows enter through start_show and
 * stay listed until then. Other threads find the object through an atomic pointer and read the
 * last pass's time instead of the clock.
 */
#include "platform/ads/AdPlatform.h"

#include "engine/core/Process.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// Worker threads reach the platform through this, never through the process's extension list, which only the
// main thread may touch.
std::atomic<AdPlatform*> running{nullptr};

} // namespace

AdPlatform::AdPlatform(engine::Process& process)
    : process_(process), streams_(process.options().seed), network1_(*this), network2_(*this),
      network3_(*this), analytics_(*this, process.data()), revenue_(*this),
      main_thread_(std::this_thread::get_id()), pass_time_(process.clock().real_time()) {
    hook_ = process.hooks().before_update.add([this] { pass(); });
    // Published last, so a worker that finds the pointer sees members already built.
    running = this;
}

AdPlatform::~AdPlatform() {
    process_.hooks().before_update.remove(hook_);
    // The pointer stays set during this wait, so a continuation that calls current() still finds
    // this object.
    analytics_.wait_for_continuations();
    running = nullptr;
}

AdPlatform& AdPlatform::current() {
    if (AdPlatform* platform = running.load()) {
        return *platform;
    }
    return engine::Process::current().extension<AdPlatform>();
}

void AdPlatform::set_world(AdWorld world) {
    world_ = std::move(world);
    streams_ = DrawStreams(world_.seed.value_or(process_.options().seed));
    // Drops a return to online still pending from the previous world; 30 offline seconds set at
    // time 12 give a new one at 42.
    online_at_.reset();
    if (world_.offline_seconds > 0.0) {
        process_.device().reachability = 0;
        online_at_ = now() + world_.offline_seconds;
    }
}

double AdPlatform::now() const {
    return std::this_thread::get_id() == main_thread_ ? process_.clock().real_time() : pass_time_.load();
}

bool AdPlatform::online() const {
    return process_.device().reachability.load() != 0;
}

FullScreenShow* AdPlatform::showing() const {
    // Newest first, so the top ad wins; ended shows are skipped because they stay in the list
    // until the pass clears them.
    for (auto it = on_screen_.rbegin(); it != on_screen_.rend(); ++it) {
        if (!(*it)->ended()) {
            return it->get();
        }
    }
    return nullptr;
}

FullScreenShow* AdPlatform::showing(AdNetwork network) const {
    for (auto it = on_screen_.rbegin(); it != on_screen_.rend(); ++it) {
        if (!(*it)->ended() && (*it)->network() == network) {
            return it->get();
        }
    }
    return nullptr;
}

void AdPlatform::leave_app() {
    journal_.add(now(), AdNetwork::First, "", "app to background");
    network1_.app_state_changed.raise(network1::AppPhase::Background);
    process_.raise_pause(true);
}

void AdPlatform::return_to_app() {
    journal_.add(now(), AdNetwork::First, "", "app to foreground");
    network1_.app_state_changed.raise(network1::AppPhase::Foreground);
    process_.raise_pause(false);
}

std::shared_ptr<FullScreenShow> AdPlatform::start_show(AdNetwork network, AdFormat format, std::string unit,
                                                       const Viewer& viewer, FullScreenShow::Script script) {
    auto show =
        std::make_shared<FullScreenShow>(*this, network, format, std::move(unit), viewer, std::move(script));
    on_screen_.push_back(show);
    show->start();
    return show;
}

void AdPlatform::pass() {
    pass_time_ = process_.clock().real_time();
    // Comes before the due work, so whatever runs later in this pass already sees the network
    // back.
    if (online_at_ && now() >= *online_at_) {
        online_at_.reset();
        process_.device().reachability = 2;
    }
    analytics_.pass();
    network1_.executor().run_pass();
    scheduler_.run_due(now() + engine::Clock::due_epsilon);
    std::erase_if(on_screen_, [](const auto& show) { return show->ended(); });
}

} // namespace platform
