#pragma once

#include <string>
#include <string_view>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine
class Game_Manager;
class SoundsAll;

namespace content {

// An audio source on an object of its own under `parent`, set to play `clip` (a name of sounds.json).
engine::AudioSource& make_sound(std::string name, engine::GameObject& parent, std::string_view clip,
                                bool loop, bool play_on_awake = false);

// The first scene's sound objects, kept for the whole run: the small sound operations with their sources
// (button click, countdown beep, race start, coin chime) and the seeded sound settings.
void build_sound_kit();

// The menu's three music tracks: track 0 plays when the scene starts, 1 and 2 wait disabled until the
// rotation enables them.
void build_menu_music(SoundsAll& sounds, engine::GameObject& parent);

// The race music (three tracks under `BG_Audio`, `track` the one played), the flag pickup and, on the
// player's car templates, the engine, the tyres and the crash.
void build_race_sounds(Game_Manager& hub, engine::GameObject& bg_audio, int track);

} // namespace content
