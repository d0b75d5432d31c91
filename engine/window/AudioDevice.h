#pragma once

#include "engine/audio/FrameMailbox.h"
#include "engine/audio/Mixer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Process;

// The process's sound on the desktop's audio output: each frame's state goes through a mailbox to the
// device's thread, whose mixer plays it; the game's thread does no mixing.
class AudioDevice {
public:
    // Empty, with `error` set, when there is no output to play on.
    static std::unique_ptr<AudioDevice> open(Process& process, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    explicit AudioDevice(Process& process);
    static void fill(void* self, std::uint8_t* stream, int bytes);

    Process& process_;
    audio::FrameMailbox mailbox_;
    std::unique_ptr<audio::Mixer> mixer_;
    std::uint32_t device_ = 0;
    std::uint64_t sink_ = 0;
};

} // namespace engine
