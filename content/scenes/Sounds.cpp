/*
 * Creates the scenes' audio sources and stores them in the components that use them. Each source
 * comes from make_sound, which puts it on a child object of its own and gives it a clip by name.
 * Effects are left to be started by a call, while music tracks are set to play on awake and are
 * held back by their enabled flag.
 */
#include "content/scenes/Sounds.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/SoundNames.h"
#include "engine/media/AudioSource.h"
#include "game/audio/EnableDisableGamePlayMusic.h"
#include "game/audio/MyAudioSettings.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundsAll.h"
#include "game/race/Game_Manager.h"
#include "platform/vehicle/CarController.h"

namespace content {

engine::AudioSource& make_sound(std::string name, engine::GameObject& parent, std::string_view clip,
                                bool loop, bool play_on_awake) {
    engine::AudioSource& source = make_object(std::move(name), &parent).AddComponent<engine::AudioSource>();
    source.clip = std::string(clip);
    source.loop = loop;
    source.playOnAwake = play_on_awake;
    return source;
}

void build_sound_kit() {
    engine::GameObject& kit = make_object("PlaySound");
    PlaySound& sound = kit.AddComponent<PlaySound>();
    sound.buttonSound = make_sound("button", kit, sounds::kClick, false);
    sound.countdownSound = make_sound("countdown", kit, sounds::kCountdownBeep, false);
    sound.letsGoSound = make_sound("lets_go", kit, sounds::kRaceStart, false);
    sound.coinSound = make_sound("coin", kit, sounds::kCoin, false);
    // The four sources sit on children of the kit, so keeping the kit across scene loads keeps
    // them too.
    engine::Object::DontDestroyOnLoad(kit);
    make_object("MyAudioSettings").AddComponent<MyAudioSettings>();
}

void build_menu_music(SoundsAll& sounds, engine::GameObject& parent) {
    for (int i = 0; i < sounds::kMusicTracks; ++i) {
        engine::AudioSource& track =
            make_sound("Track" + std::to_string(i), parent, sounds::menu_music(i), true, true);
        // Every track has play on awake set, so the enabled flag alone decides which one is heard
        // first.
        track.set_enabled(i == 0);
        sounds.allSongsMM.push_back(&track);
    }
}

void build_race_sounds(Game_Manager& hub, engine::GameObject& bg_audio, int track) {
    EnableDisableGamePlayMusic& music = bg_audio.AddComponent<EnableDisableGamePlayMusic>();
    music.trackno = track;
    for (int i = 0; i < sounds::kMusicTracks; ++i) {
        engine::AudioSource& song =
            make_sound("Track" + std::to_string(i), bg_audio, sounds::race_music(i), true, true);
        song.set_enabled(false);
        // Stored by index, so a track's number is its place in the array, which needs room for
        // kMusicTracks entries.
        music.allSongsMM[static_cast<std::size_t>(i)] = &song;
    }
    hub.flag_sound = make_sound("flag_sound", hub.gameObject(), sounds::kFlag, false);
    for (const auto& car : hub.all_vehicles) {
        // Empty entries and cars without a controller are passed over, so the list may have gaps.
        auto* controller = car ? car->GetComponent<CarController>() : nullptr;
        if (controller == nullptr) {
            continue;
        }
        controller->engineSound = make_sound("engine_sound", *car, sounds::kEngine, true);
        controller->skidSound = make_sound("skid_sound", *car, sounds::kScreech, true);
        controller->crashSound = make_sound("crash_sound", *car, sounds::kCrash, false);
    }
}

} // namespace content
