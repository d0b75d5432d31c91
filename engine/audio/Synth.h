#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

inline constexpr int kSampleRate = 44100; // mono, every clip and every output

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One voice of a clip: either a melody (`notes`, one token a `step`: "A4", "C#5", "-" a rest, "=" holds the
// note before) or one tone gliding from `hz` to `hz_end` over `length`. Each note is shaped by a linear
// attack, an exponential decay (per second, 0 holds) and a linear release at its end.
struct Layer {
    Wave wave = Wave::Sine;
    std::string notes;
    double step = 0.25;    // s per token
    double hz = 440;       // the tone's start (ignored with notes)
    double hz_end = 0;     // 0: no glide
    double start = 0;      // s
    double length = 0;     // s; 0: to the clip's end (ignored with notes)
    double gain = 0.1;     // peak amplitude
    double attack = 0.005; // s
    double decay = 0;      // 1/s
    double release = 0.02; // s
    double vibrato_hz = 0; // pitch wobble rate
    double vibrato = 0;    // its depth, a fraction of the pitch
    double lowpass_hz = 0; // one-pole smoothing of the wave (noise mostly); 0: none
};

struct ClipSpec {
    std::string name;
    double seconds = 1;
    std::vector<Layer> layers;
};

// The clip table of a content file: {"clips": {"name": {"seconds": S, "layers": [...]}}}. Every field
// checked, faults named by file and JSON pointer.
Result<std::vector<ClipSpec>> parse_clip_specs(std::string_view text, std::string file);

// The clip's samples at kSampleRate, in -1..1.
std::vector<float> synthesize(const ClipSpec& spec);

// The frequency of a note token ("A4" is 440 Hz, "C#5", "Bb3"); 0 for a token that names no note.
double note_hz(std::string_view token);

} // namespace engine::audio
