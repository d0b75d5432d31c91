/*
 * Plays AudioFrames through a fixed set of voices. apply matches voices to the frame's sources and
 * starts new one-shots; render then adds the active voices into the output block. A source has at
 * most one voice for its own clip, while each one-shot takes another, told apart by shot_. Voices
 * whose source has left the frame are released at the end of apply.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
const AudioFrame::Source* find_source(const AudioFrame& frame, std::uint64_t id) {
    for (std::size_t i = 0; i < frame.source_count; ++i) {
        if (frame.sources[i].id == id) {
            return &frame.sources[i];
        }
    }
    return nullptr;
}
} // namespace

Mixer::Voice* Mixer::voice_of(std::uint64_t source, bool shot) {
    for (std::size_t i = 0; i < kMaxVoices; ++i) {
        if (voices_[i].active && shot_[i] == shot && voices_[i].source == source) {
            return &voices_[i];
        }
    }
    return nullptr;
}

Mixer::Voice* Mixer::free_voice() {
    for (Voice& voice : voices_) {
        if (!voice.active) {
            return &voice;
        }
    }
    return nullptr;
}

void Mixer::apply_source(const AudioFrame::Source& source) {
    Voice* voice = voice_of(source.id, false);
    if (!source.playing || source.clip >= bank_->size()) {
        if (voice != nullptr) {
            voice->active = false;
        }
        return;
    }
    // A new Play() or another clip restarts in the voice the source already holds. With no voice
    // free the source stays silent, but it is tried again at the next apply.
    if (voice == nullptr || voice->generation != source.generation || voice->clip != source.clip) {
        if (voice == nullptr && (voice = free_voice()) == nullptr) {
            return;
        }
        *voice = Voice{source.id, source.clip, source.generation, 0, 1, 0, 0, false, true, false, false};
        shot_[static_cast<std::size_t>(voice - voices_.data())] = false;
    }
    voice->gain = source.gain;
    voice->pitch = source.pitch;
    voice->loop = source.loop;
    voice->seen = true;
}

void Mixer::apply_shot(const AudioFrame& frame, const AudioFrame::Shot& shot) {
    // Recorded before a voice is sought, so a shot that finds none is dropped and not started
    // late.
    last_shot_ = shot.sequence;
    const AudioFrame::Source* source = find_source(frame, shot.source);
    Voice* voice = source != nullptr && shot.clip < bank_->size() ? free_voice() : nullptr;
    if (voice == nullptr) {
        return;
    }
    const auto index = static_cast<std::size_t>(voice - voices_.data());
    *voice = Voice{shot.source, shot.clip, 0, 0, 1, source->gain * shot.scale, 0, false, true, false, true};
    shot_[index] = true;
    shot_scale_[index] = shot.scale;
}

void Mixer::apply(const AudioFrame& frame) {
    for (Voice& voice : voices_) {
        voice.seen = false;
    }
    for (std::size_t i = 0; i < frame.source_count; ++i) {
        apply_source(frame.sources[i]);
    }
    for (std::size_t i = 0; i < frame.shot_count; ++i) {
        // Frames repeat recent shots: if the last one handled was 5 and the frame holds 4 to 7,
        // only 6 and 7 start.
        if (frame.shots[i].sequence > last_shot_) {
            apply_shot(frame, frame.shots[i]);
        }
    }
    for (std::size_t i = 0; i < kMaxVoices; ++i) {
        Voice& voice = voices_[i];
        if (!voice.active || !shot_[i]) {
            continue;
        }
        // a one-shot follows its source's volume and ends with it
        const AudioFrame::Source* source = find_source(frame, voice.source);
        voice.active = source != nullptr;
        voice.gain = source != nullptr ? source->gain * shot_scale_[i] : 0;
        voice.seen = voice.active;
    }
    for (Voice& voice : voices_) {
        voice.active = voice.active && voice.seen;
    }
}

void Mixer::mix_voice(Voice& voice, std::span<float> out) {
    const std::span<const float> clip = bank_->samples(voice.clip);
    const auto length = static_cast<double>(clip.size());
    // Gain moves evenly across the block to avoid a click when the volume jumps; from 0 to 1 over
    // four samples it is 0.25, 0.5, 0.75, 1.
    const float ramp = (voice.gain - voice.last_gain) / static_cast<float>(out.size());
    float gain = voice.last_gain;
    for (float& sample : out) {
        if (voice.position >= length) {
            // An empty clip ends here even when looping, which keeps the fmod and the sample reads
            // below from a length of zero.
            if (!voice.loop || length == 0) {
                voice.done = true;
                break;
            }
            // Keeps the overshoot so that the loop stays in time: position 101.5 in a clip of 100
            // samples continues at 1.5.
            voice.position = std::fmod(voice.position, length);
        }
        const auto at = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(at));
        // Position 2.25 reads a quarter of the way from sample 2 to sample 3. After the last
        // sample a loop blends into its first, and other clips fade towards zero.
        const float next = at + 1 < clip.size() ? clip[at + 1] : (voice.loop ? clip[0] : 0.0f);
        gain += ramp;
        sample += (clip[at] + (next - clip[at]) * fraction) * gain;
        voice.position += voice.pitch;
    }
    voice.last_gain = voice.gain;
}

void Mixer::render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // An empty block must stop here, since mix_voice divides by its size.
    if (out.empty()) {
        return;
    }
    for (std::size_t i = 0; i < kMaxVoices; ++i) {
        Voice& voice = voices_[i];
        if (voice.active && !voice.done) {
            mix_voice(voice, out);
        }
        // A finished one-shot gives its voice back. A source's finished voice stays active but
        // silent, so that apply_source still finds it with the same generation and does not start
        // the clip again.
        voice.active = voice.active && !(voice.done && shot_[i]);
    }
    // Voices are summed without scaling, so the total can pass full range and is cut to it here.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

std::size_t Mixer::voices_sounding() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.active && !voice.done; }));
}

} // namespace engine::audio
