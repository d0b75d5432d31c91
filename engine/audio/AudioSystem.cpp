/*
 * Turns the state of the game's audio sources into one AudioFrame per rendered frame and passes it
 * to the sinks. The render hook runs end_frame, which first collects the tracked sources and their
 * new one-shots, then works out how many samples the frame covers. Sources enter through track and
 * drop out in collect once disabled or destroyed. The WAV writer is one more sink, with a mixer of
 * its own over the same clip bank.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Process.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

// Without clips in the options an empty bank stands in, so bank_ is never null and every name
// lookup simply finds nothing.
std::shared_ptr<const ClipBank> bank_of(const ProcessOptions& options) {
    return options.clips ? options.clips : std::make_shared<const ClipBank>();
}

bool track_in(GameObject& object, void* system) {
    for (AudioSource* source : object.GetComponents<AudioSource>()) {
        if (source->isActiveAndEnabled()) {
            static_cast<AudioSystem*>(system)->track(*source);
        }
    }
    return false;
}

// The mixer advances its read position by the pitch, so the result must be finite and above zero:
// NaN or infinity gives 1, 0 gives 0.05 and 10 gives 4.
float usable_pitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 4.0f) : 1.0f;
}

} // namespace

AudioSystem::AudioSystem(Process& process) : process_(process), bank_(bank_of(process.options())) {
    hook_ = process.hooks().render.add([this] { end_frame(); });
    // Picks up sources that were enabled before the system existed.
    process.world().visit_all(&track_in, this);
}

AudioSystem::~AudioSystem() {
    process_.hooks().render.remove(hook_);
}

AudioSystem* AudioSystem::of(Process& process) {
    return process.find_extension<AudioSystem>();
}

AudioSystem& AudioSystem::open(Process& process) {
    return process.extension<AudioSystem>();
}

std::uint64_t AudioSystem::add_sink(Sink sink) {
    sinks_.push_back({next_sink_, std::move(sink)});
    return next_sink_++;
}

void AudioSystem::remove_sink(std::uint64_t id) {
    std::erase_if(sinks_, [id](const SinkEntry& entry) { return entry.id == id; });
}

bool AudioSystem::write_wav(const std::filesystem::path& path, std::string& error) {
    wav_ = WavFile::create(path, kSampleRate, error);
    if (!wav_) {
        return false;
    }
    wav_mixer_ = std::make_unique<Mixer>(*bank_);
    add_sink([this](const AudioFrame& frame, std::size_t samples) {
        wav_mixer_->apply(frame);
        wav_buffer_.resize(samples);
        wav_mixer_->render(wav_buffer_);
        wav_->write(wav_buffer_);
    });
    return true;
}

void AudioSystem::track(AudioSource& source) {
    const bool known = std::any_of(tracked_.begin(), tracked_.end(), [&source](const Tracked& tracked) {
        return tracked.source.get() == &source;
    });
    if (!known) {
        // Shots already on the source count as seen, so only later ones are played. A source
        // tracked again after being dropped gets a new id, which the mixer treats as a different
        // source.
        tracked_.push_back({&source, next_source_++, source.oneShots().size(), {}, std::nullopt});
    }
}

void AudioSystem::read_source(Tracked& tracked, float listener) {
    AudioSource& source = *tracked.source;
    if (tracked.clip_name != source.clip) {
        tracked.clip_name = source.clip;
        tracked.clip = bank_->find(source.clip);
    }
    const float gain = source.mute ? 0.0f : source.volume() * listener;
    if (frame_.source_count < AudioFrame::kMaxSources) {
        // A clip name not in the bank becomes the id bank_->size(), one past the last clip, and
        // the source is marked as not playing. Sources beyond kMaxSources are left out of the
        // frame, though their one-shots are still read below.
        frame_.sources[frame_.source_count++] = {tracked.id,
                                                 tracked.clip.value_or(ClipId(bank_->size())),
                                                 static_cast<std::uint32_t>(source.playCount()),
                                                 gain,
                                                 usable_pitch(source.pitch),
                                                 source.loop,
                                                 source.isPlaying() && tracked.clip.has_value()};
    }
    const auto& shots = source.oneShots();
    for (; tracked.shots_seen < shots.size(); ++tracked.shots_seen) {
        const AudioSource::OneShot& shot = shots[tracked.shots_seen];
        if (const auto clip = bank_->find(shot.clip)) {
            recent_shots_.push_back({next_shot_++, tracked.id, *clip, std::max(0.0f, shot.volumeScale)});
        }
    }
}

void AudioSystem::collect() {
    const float listener = AudioListener::pause() ? 0.0f : AudioListener::volume();
    frame_.source_count = 0;
    // Must come before the loop, because read_source dereferences the source unchecked.
    std::erase_if(tracked_, [](const Tracked& tracked) {
        return !tracked.source || !tracked.source->isActiveAndEnabled();
    });
    for (Tracked& tracked : tracked_) {
        read_source(tracked, listener);
    }
    // Shots are not cleared after a frame: the newest kMaxShots go out again each time, and their
    // rising sequence numbers let a mixer start each only once.
    if (recent_shots_.size() > AudioFrame::kMaxShots) {
        recent_shots_.erase(recent_shots_.begin(),
                            recent_shots_.end() - static_cast<std::ptrdiff_t>(AudioFrame::kMaxShots));
    }
    frame_.shot_count = recent_shots_.size();
    std::copy(recent_shots_.begin(), recent_shots_.end(), frame_.shots.begin());
}

void AudioSystem::end_frame() {
    collect();
    // Takes the difference of rounded totals, so rounding errors do not add up. At a rate of 1000,
    // frames ending at 0.0166 s and 0.0333 s would get 17 and then 16 samples.
    const auto due = static_cast<std::uint64_t>(std::llround(process_.clock().real_time() * kSampleRate));
    const std::size_t samples = due > samples_handed_ ? static_cast<std::size_t>(due - samples_handed_) : 0;
    samples_handed_ += samples;
    for (const SinkEntry& entry : sinks_) {
        entry.sink(frame_, samples);
    }
}

} // namespace engine::audio
