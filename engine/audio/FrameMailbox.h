#pragma once

#include "engine/audio/AudioFrame.h"

#include <array>
#include <atomic>

namespace engine::audio {

// Hands the latest frame from the game's thread to the device's: three slots and one atomic exchange a side,
// so neither side waits or allocates. The reader sees the newest frame posted; one-shots survive a skipped
// frame because every frame carries the recent ones.
class FrameMailbox {
public:
    // Game thread: the slot to fill, then post() publishes it.
    AudioFrame& back() { return slots_[back_]; }
    void post() { back_ = middle_.exchange(back_ | kFresh) & kIndex; }

    // Device thread: the newest frame, or nullptr when nothing was posted since the last take.
    const AudioFrame* take() {
        if ((middle_.load() & kFresh) == 0) {
            return nullptr;
        }
        front_ = middle_.exchange(front_) & kIndex;
        return &slots_[front_];
    }

private:
    static constexpr unsigned kFresh = 4;
    static constexpr unsigned kIndex = 3;
    std::array<AudioFrame, 3> slots_{};
    unsigned back_ = 0;
    unsigned front_ = 1;
    std::atomic<unsigned> middle_{2};
};

} // namespace engine::audio
