/*
 * Reads a JSON clip table into specs and turns a spec into mono float samples. Parsing checks each
 * field's range and runs every note token through the same pitch function that rendering uses. For
 * synthesis, each layer is expanded into timed notes, and each note is added into one buffer
 * shared by all layers, which is limited to -1..1 only once the sum is complete. One noise
 * generator runs through the whole clip, so the order of layers and notes decides which noise
 * samples each gets.
 */
#include "engine/audio/Synth.h"

#include "engine/io/JsonDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>

namespace engine::audio {

namespace {

// Bounds the memory a parsed clip can ask for: 60 s at 44100 Hz is 2,646,000 samples. It is
// applied while parsing only; synthesize takes a spec's length as it stands.
constexpr double kMaxSeconds = 60;
const JsonNames<Wave> kWaves{{"sine", Wave::Sine},
                             {"triangle", Wave::Triangle},
                             {"square", Wave::Square},
                             {"saw", Wave::Saw},
                             {"noise", Wave::Noise}};

// Splits at whitespace, so repeated spaces give no empty tokens and a blank string gives an empty
// list.
std::vector<std::string> tokens(std::string_view notes) {
    std::istringstream in{std::string(notes)};
    std::vector<std::string> out;
    for (std::string token; in >> token;) {
        out.push_back(token);
    }
    return out;
}

// A blank string is refused because an empty `notes` means a single tone to notes_of.
bool valid_notes(std::string_view notes) {
    const std::vector<std::string> all = tokens(notes);
    return !all.empty() && std::all_of(all.begin(), all.end(), [](const std::string& token) {
        return token == "-" || token == "=" || note_hz(token) > 0;
    });
}

Layer read_layer(const JsonNode& node) {
    Layer layer;
    if (!node.object({"wave", "notes", "step", "hz", "hz_end", "start", "length", "gain", "attack", "decay",
                      "release", "vibrato_hz", "vibrato", "lowpass_hz"})) {
        // A layer that fails the name check is returned with its defaults, and the caller still
        // appends it.
        return layer;
    }
    const auto seconds = JsonRange<double>::between(0, kMaxSeconds);
    const auto hertz = JsonRange<double>::between(0, 20000);
    node.required("wave").get(layer.wave, kWaves);
    if (auto notes = node.member("notes")) {
        notes->get(layer.notes);
        // Tokens are checked only once the value itself was read, so one bad value is not faulted
        // twice.
        if (!notes->failed() && !valid_notes(layer.notes)) {
            notes->fail_expected("note tokens such as \"A4\", \"C#5\", \"-\" or \"=\"");
        }
    } else {
        // Required only without notes; beside notes, "hz" is an accepted name but its value is not
        // read.
        node.required("hz").get(layer.hz, JsonRange<double>::between(1, 20000));
    }
    // The lower bound gives every token a positive length, at least 441 samples.
    node.read("step", layer.step, JsonRange<double>::between(0.01, kMaxSeconds));
    node.read("hz_end", layer.hz_end, hertz);
    node.read("start", layer.start, seconds);
    node.read("length", layer.length, seconds);
    node.read("gain", layer.gain, JsonRange<double>::between(0, 1));
    node.read("attack", layer.attack, seconds);
    node.read("decay", layer.decay, JsonRange<double>::between(0, 1000));
    node.read("release", layer.release, seconds);
    node.read("vibrato_hz", layer.vibrato_hz, JsonRange<double>::between(0, 100));
    node.read("vibrato", layer.vibrato, JsonRange<double>::between(0, 0.5));
    node.read("lowpass_hz", layer.lowpass_hz, hertz);
    return layer;
}

struct Note {
    double start;
    double length;
    double hz;
};

std::vector<Note> notes_of(const Layer& layer, double clip_seconds) {
    if (layer.notes.empty()) {
        // Length 0 fills what is left of the clip: a start of 0.5 s in a 2 s clip gives 1.5 s.
        const double length = layer.length > 0 ? layer.length : clip_seconds - layer.start;
        return {{layer.start, length, layer.hz}};
    }
    std::vector<Note> notes;
    double at = layer.start;
    for (const std::string& token : tokens(layer.notes)) {
        // With a step of 0.25, "A4 = C5" gives A4 at 0 for 0.5 s and C5 at 0.5 s. A leading "="
        // has no note to hold, names no pitch either, and so passes as a rest.
        if (token == "=" && !notes.empty()) {
            notes.back().length += layer.step;
        } else if (const double hz = note_hz(token); hz > 0) {
            notes.push_back({at, layer.step, hz});
        }
        // Time moves on for every token, rests and holds included, which keeps later notes on the
        // step grid.
        at += layer.step;
    }
    return notes;
}

// A deterministic white noise, so every run synthesises the same clips.
class Noise {
public:
    float next() {
        // Unsigned overflow wraps, which is the generator's modulus of 2^64. The top 53 bits are
        // then used because a double holds them exactly; they are scaled to 0..1 and on to -1..1.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 -
                                  1.0);
    }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

// `phase` counts cycles, not radians, and only its fraction matters. The triangle runs from -1 at
// 0 through 0 at 0.25 to 1 at 0.5. Noise ignores the phase, so pitch, glide and vibrato do not
// change it.
double wave_at(Wave wave, double phase, Noise& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * cycle);
    case Wave::Triangle:
        return 1 - 4 * std::abs(cycle - 0.5);
    case Wave::Square:
        return cycle < 0.5 ? 1 : -1;
    case Wave::Saw:
        return 2 * cycle - 1;
    case Wave::Noise:
        return noise.next();
    }
    return 0;
}

// Multiplies three factors, with `t` in seconds from the note's start. A zero attack or release
// becomes a factor of 1, which also avoids dividing by zero. With length 0.25 and release 0.02,
// the release factor at t = 0.24 is 0.5. In a note shorter than attack plus release the ramps
// overlap and full level is not reached.
double envelope(const Layer& layer, double t, double length) {
    const double attack = layer.attack > 0 ? std::min(1.0, t / layer.attack) : 1.0;
    const double release = layer.release > 0 ? std::clamp((length - t) / layer.release, 0.0, 1.0) : 1.0;
    return attack * release * std::exp(-layer.decay * t);
}

void render_note(const Layer& layer, const Note& note, std::vector<float>& out, Noise& noise) {
    const auto first = static_cast<std::size_t>(std::lround(note.start * kSampleRate));
    const auto count = static_cast<std::size_t>(std::lround(note.length * kSampleRate));
    // The share of the gap to the new wave value that is closed per sample: about 0.133 at 1000
    // Hz. A value of 1 passes the wave through unchanged.
    const double smoothing =
        layer.lowpass_hz > 0 ? 1 - std::exp(-2 * std::numbers::pi * layer.lowpass_hz / kSampleRate) : 1.0;
    double phase = 0;
    double smoothed = 0;
    // The second bound cuts a note at the clip's end. It also stops a layer that starts beyond the
    // clip, whose negative length turns into a huge count.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Linear in hertz: 440 to 880 is at 660 halfway. In a melody each note glides to the same
        // `hz_end`.
        const double glide =
            layer.hz_end > 0 ? note.hz + (layer.hz_end - note.hz) * t / note.length : note.hz;
        const double wobble = 1 + layer.vibrato * std::sin(2 * std::numbers::pi * layer.vibrato_hz * t);
        // Adding up small steps, rather than multiplying pitch by time, keeps the wave continuous
        // while the pitch moves.
        phase += glide * wobble / kSampleRate;
        smoothed += (wave_at(layer.wave, phase, noise) - smoothed) * smoothing;
        // Gain and envelope come after the smoothing, so the low-pass does not blur the attack.
        out[first + i] += static_cast<float>(smoothed * layer.gain * envelope(layer, t, note.length));
    }
}

} // namespace

double note_hz(std::string_view token) {
    // A letter's index is its semitone above C, the spaces standing for the sharps: D is 2, A is
    // 9.
    static constexpr std::string_view letters = "C D EF G A B";
    if (token.size() < 2 || token.size() > 3) {
        return 0;
    }
    const std::size_t letter = letters.find(token[0]);
    // A space would be found in one of the gaps, so it is refused by hand.
    if (letter == std::string_view::npos || token[0] == ' ') {
        return 0;
    }
    int semitone = static_cast<int>(letter);
    std::size_t at = 1;
    if (token.size() == 3) {
        // 99 marks an unknown accidental and fails the check below. "Cb4" (-1) and "B#4" (12) pass
        // and land in the neighbouring octave.
        semitone += token[1] == '#' ? 1 : token[1] == 'b' ? -1 : 99;
        at = 2;
    }
    const char octave = token[at];
    if (semitone > 12 || octave < '0' || octave > '8') {
        return 0;
    }
    // "A4" gives 5 * 12 + 9 = 69 and so 440 Hz; "C#5" gives 73, about 554.4 Hz.
    const int midi = (octave - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Result<std::vector<ClipSpec>> parse_clip_specs(std::string_view text, std::string file) {
    const JsonDocument doc = JsonDocument::parse(text, std::move(file));
    std::vector<ClipSpec> specs;
    const JsonNode root = doc.root();
    if (root.object({"clips"})) {
        for (const auto& [name, node] : root.required("clips").members()) {
            ClipSpec spec{name, 1, {}};
            if (node.object({"seconds", "layers"})) {
                node.required("seconds").get(spec.seconds, JsonRange<double>::between(0.01, kMaxSeconds));
                for (const JsonNode& layer : node.required("layers").elements()) {
                    spec.layers.push_back(read_layer(layer));
                }
            }
            // A clip that fails its name check is still added, with one second and no layers, and
            // the walk goes on to the next.
            specs.push_back(std::move(spec));
        }
    }
    return doc.result(std::move(specs));
}

std::vector<float> synthesize(const ClipSpec& spec) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(spec.seconds * kSampleRate)), 0.0f);
    Noise noise;
    for (const Layer& layer : spec.layers) {
        for (const Note& note : notes_of(layer, spec.seconds)) {
            render_note(layer, note, out, noise);
        }
    }
    // Limited after all layers are summed: two peaks of 0.8 that meet make 1.6 and are cut to 1.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return out;
}

} // namespace engine::audio
