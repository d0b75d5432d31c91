#pragma once

#include "engine/core/Clock.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/device/DeviceProfile.h"
#include "engine/device/InputState.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWrites.h"
#include "engine/log/LogSink.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneSystem.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <utility>
#include <vector>

namespace engine {

namespace audio {
class ClipBank;
}

struct ProcessOptions {
    std::filesystem::path data_dir; // the app's persistent data folder (created when missing)
    std::uint64_t seed = 1;         // the random source's seed
    double frame_time = 1.0 / 60.0; // unscaled seconds per frame
    int ram_mb = 4096;
    int reachability = 2; // 0 none, 1 carrier, 2 local network
    BuildKind build = BuildKind::Debug;
    int screen_width = 1920;
    int screen_height = 1080;
    float dpi = 400;
    BuildList scenes;                             // scene 0, when there is one, loads in the first frame
    std::ostream* log_echo = nullptr;             // prints every log line as it is written
    std::shared_ptr<const audio::ClipBank> clips; // what the audio sources' clip names play
    std::filesystem::path audio_out;              // when set, the run's sound is written there as WAV
};

// One launch of the app on one device: the engine, the device profile, the data folder and the services.
// One at a time: constructing a second while one is alive aborts. A new one resets every registered static.
class Process {
public:
    explicit Process(ProcessOptions options);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    static Process& current(); // aborts when there is none
    static Process* current_or_null();

    void step();
    void run_frames(int frames);
    // Frames until `seconds` of unscaled time have passed.
    void run_seconds(double seconds);
    // Frames until `seconds` of game time have passed; false when max_frames ran out first.
    bool run_game_seconds(double seconds, int max_frames = 1'000'000);
    // Frames until pred holds (checked before each frame); false when max_frames ran out first.
    bool run_until(const std::function<bool()>& pred, int max_frames);

    // Queued from any thread; delivered to every active and enabled component at the next frame's head.
    void raise_pause(bool paused);
    void raise_focus(bool focused);

    // Per-process state of a later subsystem (physics world, SDK state): made on first use, destroyed
    // after the scene is torn down. T is constructible from Process&.
    template <class T>
    T& extension();
    // The extension when it was made, else nullptr.
    template <class T>
    T* find_extension();

    const ProcessOptions& options() const { return options_; }
    DeviceProfile& device() { return device_; }
    LogSink& log() { return log_; }
    DataFolder& data() { return data_; }
    PrefStore& prefs() { return prefs_; }
    FileWrites& writes() { return writes_; }
    RandomSource& random() { return random_; }
    InputState& input() { return input_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    World& world() { return world_; }
    SceneSystem& scenes() { return scenes_; }
    FrameHooks& hooks() { return hooks_; }

private:
    struct Claim {
        explicit Claim(Process* self);
        ~Claim();
    };
    struct ExtensionSlot {
        const void* key;
        std::shared_ptr<void> object;
    };
    struct AppEvent {
        bool focus; // false: pause
        bool value;
    };
    void deliver_app_events();

    Claim claim_;
    ProcessOptions options_;
    DeviceProfile device_;
    LogSink log_;
    DataFolder data_;
    FileWrites writes_;
    PrefStore prefs_;
    RandomSource random_;
    InputState input_;
    Clock clock_;
    FrameHooks hooks_;
    Scheduler scheduler_;
    World world_;
    SceneSystem scenes_;
    std::vector<ExtensionSlot> extensions_;
    std::mutex app_events_mutex_;
    std::vector<AppEvent> app_events_;
    std::vector<AppEvent> app_events_delivering_;
    bool stepping_ = false;

    static std::atomic<Process*> current_;
};

namespace detail {
template <class T>
const void* extension_key() {
    static const char key = 0;
    return &key;
}
} // namespace detail

template <class T>
T* Process::find_extension() {
    for (ExtensionSlot& slot : extensions_) {
        if (slot.key == detail::extension_key<T>()) {
            return static_cast<T*>(slot.object.get());
        }
    }
    return nullptr;
}

template <class T>
T& Process::extension() {
    if (T* found = find_extension<T>()) {
        return *found;
    }
    const void* key = detail::extension_key<T>();
    auto object = std::make_shared<T>(*this);
    T& ref = *object;
    extensions_.push_back({key, std::move(object)});
    return ref;
}

} // namespace engine
