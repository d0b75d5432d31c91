/*
 * Checks the synthesizer from both ends: how a note token becomes a frequency, and how a string of
 * tokens becomes samples. The melody test measures loudness one step at a time, so a note that is
 * late, missing or too long shows up in a neighbouring window.
 */
#include "engine/audio/Synth.h"

#include "tests/support/Sound.h"

#include <gtest/gtest.h>

namespace {

using engine::audio::note_hz;

TEST(Synth, NotesNameTheirPitchAndAnythingElseNamesNone) {
    struct Case {
        const char* token;
        double hz;
    };
    for (const Case c : {Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.63}, Case{"C#4", 277.18},
                         Case{"Bb3", 233.08}, Case{"A0", 27.5}, Case{"H4", 0}, Case{"A", 0}, Case{"A9", 0},
                         Case{"A#", 0}, Case{"Ax4", 0}, Case{" 4", 0}, Case{"A44", 0}}) {
        EXPECT_NEAR(note_hz(c.token), c.hz, 0.01) << c.token;
    }
}

TEST(Synth, AMelodyPlaysItsNotesInTheirStepsAndRestsAreSilent) {
    engine::audio::Layer melody;
    melody.wave = engine::audio::Wave::Square;
    melody.notes = "A4 - A4 =";
    melody.step = 0.1;
    melody.gain = 0.2;
    melody.attack = 0;
    melody.release = 0;
    const std::vector<float> clip = engine::audio::synthesize({"m", 0.5, {melody}});
    ASSERT_EQ(clip.size(), engine::audio::kSampleRate / 2u);
    const std::size_t step = engine::audio::kSampleRate / 10;
    // A square wave stays at plus or minus its gain, so its RMS is the gain itself, 0.2. Attack
    // and release are zero to keep the edges of the step from lowering it.
    EXPECT_NEAR(test_support::rms(clip, 0, step), 0.2, 0.01);
    EXPECT_NEAR(test_support::rms(clip, step, step), 0, 1e-6);
    EXPECT_NEAR(test_support::rms(clip, 3 * step, step), 0.2, 0.01); // "=" holds the note
    EXPECT_NEAR(test_support::rms(clip, 4 * step, step), 0, 1e-6);   // past the notes
}

} // namespace
