/*
 * Plays the process's mixed sound through SDL. The game's side posts each audio frame into a
 * mailbox, and SDL's callback takes it from there, updates the mixer and renders the samples. Once
 * the device runs, only that callback touches the mixer.
 */
#include "engine/window/AudioDevice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Process.h"

#include <SDL.h>
#include <span>

namespace engine {

namespace {
constexpr int kDeviceSamples = 1024; // about 23 ms a callback
}

AudioDevice::AudioDevice(Process& process) : process_(process) {}

std::unique_ptr<AudioDevice> AudioDevice::open(Process& process, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio output: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(process));
    audio::AudioSystem& system = audio::AudioSystem::open(process);
    device->mixer_ = std::make_unique<audio::Mixer>(system.bank());
    SDL_AudioSpec wanted{};
    wanted.freq = audio::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceSamples;
    wanted.callback = &AudioDevice::fill;
    wanted.userdata = device.get();
    // No format changes are allowed, so SDL converts for the hardware and the callback can count
    // on mono floats at kSampleRate.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->device_ == 0) {
        error = std::string("no audio output: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    AudioDevice* self = device.get();
    device->sink_ = system.add_sink([self](const audio::AudioFrame& frame, std::size_t) {
        self->mailbox_.back() = frame;
        self->mailbox_.post();
    });
    // SDL opens a device paused, so the callback first runs after the sink is in place.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    // The audio system may already be gone, and then there is no sink to remove.
    if (audio::AudioSystem* system = audio::AudioSystem::of(process_)) {
        system->remove_sink(sink_);
    }
    // Closing stops the callback before the mixer and mailbox it reads are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::fill(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    // Without a waiting frame the mixer keeps its last applied state and still fills the buffer.
    if (const audio::AudioFrame* frame = device.mailbox_.take()) {
        device.mixer_->apply(*frame);
    }
    // SDL hands a buffer aligned for the format it was asked for
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
    device.mixer_->render(out);
}

} // namespace engine
