/*
 * Plays the game through the runner with its audio going to a WAV file, then checks the samples
 * against the game state recorded at the same moments. A hook run at the end of each frame notes
 * that state together with the clock's real time. Once the run is over, those times become sample
 * positions where loudness or the level of a single pitch is measured. Game time decides when a
 * menu record is taken, while real time finds its sound, so the two must not be swapped.
 */
#include "tests/support/Sound.h"

#include "app/LevelRun.h"
#include "app/Runner.h"
#include "content/ContentData.h"
#include "engine/core/Engine.h"
#include "engine/core/Process.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIFinder.h"
#include "game/audio/SoundsAll.h"
#include "game/race/Game_Manager.h"
#include "platform/vehicle/CarController.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

// The samples are kept without their rate, so every conversion from seconds to positions relies on
// this matching the WAV. It also serves as the length of a one-second window.
constexpr double kRate = 44100;

// One launch through the runner with its sound written to a WAV file; `each_frame` runs at the end of every
// frame, after the sound system has read the sources.
struct SoundRun {
    test_support::TempFolder folder;
    std::vector<float> wav;

    // Adds the folder paths, the clip bank and the hook to the caller's options, replacing any
    // `attach` already set; `stop` and `level` pass through as given. `wav` is filled only after
    // the run has returned, so `each_frame` can note times but not look at samples.
    void launch(app::RunOptions options, const std::function<void()>& each_frame) {
        options.process.data_dir = folder.path() / "data";
        std::filesystem::create_directories(options.process.data_dir);
        options.process.audio_out = folder.path() / "run.wav";
        options.process.clips = content::ContentData::clip_bank();
        options.attach = [each_frame](engine::Process& process) -> std::shared_ptr<void> {
            // The returned pointer owns no object and acts as a scope guard: a shared_ptr given a
            // null pointer and a deleter still calls that deleter when its last copy goes, which
            // removes the hook. The process is captured by reference and must outlive it.
            const auto hook = process.hooks().render.add(each_frame);
            return std::shared_ptr<void>(nullptr,
                                         [&process, hook](void*) { process.hooks().render.remove(hook); });
        };
        std::ostringstream out;
        app::run(options, out); // a race cut short ends without its verdict: its sound is what counts
        wav = test_support::read_wav(folder.path() / "run.wav");
    }
    // The first sample of sound after `real_time` seconds of the run.
    std::size_t sample_at(double real_time) const {
        // Rounds to the nearest sample, so 1.5 s gives 66150. Windows that share a time also share
        // the boundary sample, leaving no gap or overlap. The time must not be negative, as the
        // result is unsigned.
        return static_cast<std::size_t>(std::llround(real_time * kRate));
    }
};

// The menu: which of its tracks play, second by second of game time from the menu's start.
struct MenuSecond {
    // 2 means that only track 1 plays, 3 that tracks 0 and 1 overlap, 0 that none plays.
    int playing = 0;     // a bit per track
    int first_plays = 0; // how often track 0 was started
    float listener = 0;
    // Taken from the process clock, as the position in the WAV; the spacing of the records follows
    // game time instead.
    double real_time = 0;
};

// Record s is taken at the first menu frame at or after s + 0.5 seconds. An `unmute_at` of 0 means
// never unmute. The run stops once there is one record more than `seconds`: with 260 asked for,
// the last one read is taken at 259.5 s, and the run goes on to 260.5 s, so the sound up to 260 s
// is in the file too.
std::vector<MenuSecond> play_menu(SoundRun& run, bool muted, double unmute_at, std::size_t seconds) {
    std::vector<MenuSecond> record;
    double menu_start = -1;
    app::RunOptions options;
    options.until_scene.clear();
    options.max_seconds = 1e9;
    options.stop = [&record, seconds] { return record.size() > seconds; };
    run.launch(options, [&, muted, unmute_at] {
        // Stands above the scene check, so the setting is written even if the first frame belongs
        // to another scene.
        if (engine::Time::frameCount() == 1 && muted) {
            engine::Prefs::SetInt("sounds", 1);
        }
        if (engine::SceneManager::GetActiveScene().name() != "MainMenu") {
            return;
        }
        const double now = engine::Time::time();
        if (menu_start < 0) {
            menu_start = now;
        }
        // Asking for the preference to be still 1 stops the call from being repeated once it has
        // changed the setting. Despite its name, "soundsOff" is what turns the sound on here: the
        // muted test expects a listener volume of 1 afterwards.
        if (unmute_at > 0 && now - menu_start >= unmute_at && engine::Prefs::GetInt("sounds") == 1) {
            SoundsAll::statics.instance->sounds("soundsOff");
        }
        // sampled half-way into each second, clear of the rotation's switches
        if (now - menu_start < static_cast<double>(record.size()) + 0.5) {
            return;
        }
        // At most one record is added per frame. With three taken, the next waits for 3.5 s; after
        // a very long frame the following frames catch up one by one.
        MenuSecond second;
        for (int i = 0; i < 3; ++i) {
            const auto* track = engine::UIFinder::Find<engine::AudioSource>(
                ("Menu_Manager/Track" + std::to_string(i)).c_str());
            // The conditional binds more loosely than `&&`, so both checks together choose the
            // bit. A track that is not found counts as not playing.
            second.playing |= track != nullptr && track->isPlaying() ? 1 << i : 0;
        }
        if (const auto* first = engine::UIFinder::Find<engine::AudioSource>("Menu_Manager/Track0")) {
            second.first_plays = first->playCount();
        }
        second.listener = engine::AudioListener::volume();
        second.real_time = engine::Process::current().clock().real_time();
        record.push_back(second);
    });
    return record;
}

// The sum of the three track lengths, 30 + 48 + 52. Running for two rotations also checks the step
// from track 2 back to track 0.
constexpr std::size_t kRotation = 130;
constexpr std::size_t kTwoRotations = 2 * kRotation;

// The rotation's track at `second` of its run: 30 s of track 0, 48 s of track 1, 52 s of track 2.
int rotation_track(double second) {
    const double in_cycle = std::fmod(second, static_cast<double>(kRotation));
    return in_cycle < 30 ? 0 : in_cycle < 78 ? 1 : 2;
}

constexpr double kMusicFloor = 0.02; // RMS of a second of menu music is about 0.07

TEST(MenuSound, WithSoundOnOneTrackPlaysAtEverySecondInTheRotationsOrderAndIsHeard) {
    SoundRun run;
    const std::vector<MenuSecond> seconds = play_menu(run, false, 0, kTwoRotations);
    // Guards the indexing below, since a run that ended early returns fewer records.
    ASSERT_GE(seconds.size(), kTwoRotations);
    for (std::size_t s = 0; s < kTwoRotations; ++s) {
        // Comparing the whole mask rejects silence and overlapping tracks alike. For s = 30 the
        // time is 30.5, so track 1 and a mask of 2 are expected.
        ASSERT_EQ(seconds[s].playing, 1 << rotation_track(static_cast<double>(s) + 0.5)) << "second " << s;
    }
    for (std::size_t s = 0; s < kRotation; ++s) {
        // The record was taken in the middle of its second, so half a second back is where that
        // second's sound begins.
        const std::size_t at = run.sample_at(seconds[s].real_time - 0.5);
        EXPECT_GT(test_support::rms(run.wav, at, static_cast<std::size_t>(kRate)), kMusicFloor)
            << "second " << s;
    }
}

// While muted, track 0 goes on playing at listener volume 0. After unmuting, the rotation is
// counted from that moment and not from the menu's start: at 70.5 s it is 30.5 s old, so track 1
// is due.
TEST(MenuSound, MutedOneTrackPlaysUnheardAndUnmutingStartsTheRotation) {
    constexpr double unmute_at = 40;
    for (const bool unmute : {false, true}) {
        SCOPED_TRACE(unmute ? "muted then unmuted" : "muted");
        SoundRun run;
        const std::vector<MenuSecond> seconds = play_menu(run, true, unmute ? unmute_at : 0, kTwoRotations);
        ASSERT_GE(seconds.size(), kTwoRotations);
        for (std::size_t s = 0; s < kTwoRotations; ++s) {
            const double at = static_cast<double>(s) + 0.5;
            const bool heard = unmute && at > unmute_at;
            ASSERT_EQ(seconds[s].playing, 1 << (heard ? rotation_track(at - unmute_at) : 0))
                << "second " << s;
            ASSERT_EQ(seconds[s].listener, heard ? 1.0f : 0.0f) << "second " << s;
            if (at < unmute_at + 30) {
                ASSERT_EQ(seconds[s].first_plays, 1) << "second " << s; // unmuting does not restart it
            }
            const double rms = test_support::rms(run.wav, run.sample_at(seconds[s].real_time - 0.5),
                                                 static_cast<std::size_t>(kRate));
            // With unmuting at 40 s, the second sampled at 39.5 is checked for neither sound nor
            // silence, because its window reaches right up to the switch.
            if (heard) {
                EXPECT_GT(rms, kMusicFloor) << "second " << s;
            } else if (at < unmute_at - 1 || !unmute) {
                EXPECT_LT(rms, 1e-4) << "second " << s;
            }
        }
    }
}

// A race: per frame, when it ended, whether the player's car slid and how many flags it holds.
struct RaceFrame {
    double real_time;
    bool sliding;
    // `flags` and `crashes` are running totals, so a rise from one frame to the next marks the
    // event.
    int flags;
    int crashes;
};

// Frames are recorded only while the player's car exists, so index 0 is the first frame with a car
// and not the first of the run.
std::vector<RaceFrame> play_race(SoundRun& run, const std::string& level, double seconds) {
    std::vector<RaceFrame> frames;
    app::RunOptions options;
    app::LevelOptions choices;
    choices.level = level;
    choices.max_seconds = seconds;
    options.level = choices;
    run.launch(options, [&frames] {
        Game_Manager* hub = Game_Manager::statics.instance.get();
        CarController* car = hub != nullptr ? hub->player_car() : nullptr;
        if (car == nullptr) {
            return;
        }
        // the race music would cover the tones looked for
        if (engine::GameObject* music = engine::GameObject::Find("BG_Audio")) {
            // Repeated every frame, so music that appears later is muted as well. The sources have
            // already been read for this frame, so the mute can only take effect from the next
            // one.
            for (engine::AudioSource* track : music->GetComponentsInChildren<engine::AudioSource>(true)) {
                track->mute = true;
            }
        }
        bool sliding = false;
        for (const int wheel : {CarController::RearLeft, CarController::RearRight}) {
            const auto& w = car->wheels[static_cast<std::size_t>(wheel)];
            // Slip counts only on a wheel touching the ground, and its sign is ignored, so sliding
            // to either side qualifies. The speed check below also keeps a slow car from counting
            // as sliding.
            sliding = sliding || (w.grounded && std::fabs(w.sidewaysSlip) > 0.1f);
        }
        frames.push_back({engine::Process::current().clock().real_time(),
                          sliding && std::fabs(car->speed) > 8, hub->flagCollected,
                          car->crashSound ? car->crashSound->playCount() : 0});
    });
    return frames;
}

constexpr double kScreechHz = 1350;
constexpr double kFlagHz = 1046.5; // the pickup's first note, C6
constexpr double kChimeSeconds = 0.5;
constexpr double kCrashSeconds = 0.7;
constexpr double kBeepHz = 880;   // the countdown's beep
constexpr double kStartHz = 1760; // the race's start

TEST(RaceSound, TheCountdownBeepsTheTyresScreechWhileTheCarSlidesAndAFlagIsHeardWithinAFrame) {
    SoundRun run;
    const std::vector<RaceFrame> frames = play_race(run, "career:5", 60);
    ASSERT_GT(frames.size(), 2u);
    int slid = 0;
    int flags = 0;
    // Screech checks are put off until this real time; the beep, start and flag checks go on
    // regardless.
    double covered_until =
        0; // the pickup's chime has a note near the screech's pitch, a crash's noise covers it
    int beeps = 0;
    int starts = 0;
    bool beeping = false;
    bool starting = false;
    // The body reads back to i - 2, so the index cannot start below 2. Starting at 3 also passes
    // over the sound from before the music's mute took hold.
    for (std::size_t i = 3; i < frames.size(); ++i) {
        // The samples between the ends of two neighbouring frames, about 735 of them for a frame
        // of 1/60 s.
        const std::size_t first = run.sample_at(frames[i - 1].real_time);
        const std::size_t count = run.sample_at(frames[i].real_time) - first;
        if (frames[i].flags > frames[i - 1].flags) {
            ++flags;
            covered_until = frames[i].real_time + kChimeSeconds;
            const std::size_t before = run.sample_at(frames[i - 2].real_time);
            // The window for the flag's tone covers this frame and the next, so the sound may set
            // in one frame late. On the last frame it shrinks to that frame alone.
            const std::size_t next = run.sample_at(frames[std::min(i + 1, frames.size() - 1)].real_time);
            EXPECT_LT(test_support::tone_level(run.wav, before, first - before, kFlagHz), 0.01)
                << "frame " << i;
            EXPECT_GT(test_support::tone_level(run.wav, first, next - first, kFlagHz), 0.02) << "frame " << i;
        }
        // each tone counted as it sets in
        const bool beep = test_support::tone_level(run.wav, first, count, kBeepHz) > 0.03;
        const bool start = test_support::tone_level(run.wav, first, count, kStartHz) > 0.03;
        beeps += beep && !beeping ? 1 : 0;
        starts += start && !starting ? 1 : 0;
        // Updated before the `continue` below; otherwise a frame skipped for the screech would
        // leave an old state behind, and a tone could be counted twice or missed.
        beeping = beep;
        starting = start;
        if (frames[i].crashes > frames[i - 1].crashes) {
            covered_until = std::max(covered_until, frames[i].real_time + kCrashSeconds);
        }
        // The state must hold for three frames in a row, because around a change the sound can
        // still belong to the previous state.
        const bool settled =
            frames[i].sliding == frames[i - 1].sliding && frames[i].sliding == frames[i - 2].sliding;
        if (!settled || frames[i].real_time < covered_until) {
            continue;
        }
        const double screech = test_support::tone_level(run.wav, first, count, kScreechHz);
        if (frames[i].sliding) {
            ++slid;
            EXPECT_GT(screech, 0.015) << "frame " << i << " slides";
        } else {
            EXPECT_LT(screech, 0.008) << "frame " << i << " grips";
        }
    }
    EXPECT_EQ(beeps, 3); // 3, 2, 1
    EXPECT_EQ(starts, 1);
    // Without these two minimums the test could pass with no sliding frame or flag ever checked.
    EXPECT_GT(slid, 30);
    EXPECT_GE(flags, 1);
}

} // namespace
