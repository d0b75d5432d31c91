#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "platform/ads/AdPlatform.h"
#include "tests/support/TestProcess.h"

#include <string>
#include <vector>

namespace platform::testing {

// Records the application pauses the engine delivers, as "pause 1" / "pause 0".
class PauseProbe : public engine::Component {
public:
    explicit PauseProbe(std::vector<std::string>& out) : out_(&out) {}
    void OnApplicationPause(bool paused) override { out_->push_back(paused ? "pause 1" : "pause 0"); }

private:
    std::vector<std::string>* out_;
};

// A process with its simulated networks; the first network raises its events on the main thread unless a
// test says otherwise.
struct AdFixture {
    explicit AdFixture(AdWorld world = {}, engine::ProcessOptions options = {})
        : process(std::move(options)) {
        platform().set_world(std::move(world));
        platform().network1().set_raise_events_on_main_thread(true);
        platform().journal().clear();
    }

    AdPlatform& platform() { return AdPlatform::current(); }
    void run(double seconds) { process->run_seconds(seconds); }
    void frames(int n) { process->run_frames(n); }
    std::vector<std::string> whats(AdNetwork network, const std::string& unit = {}) {
        return platform().journal().whats(network, unit);
    }

    engine::TestProcess process;
};

} // namespace platform::testing
