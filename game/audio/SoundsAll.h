#pragma once

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

// Preference keys of the player's sound choice.
inline constexpr std::string_view kSoundsKey = "sounds"; // 0 on, 1 muted
inline constexpr std::string_view kVolumeKey = "volume"; // listener volume 0..1
inline constexpr std::string_view kFirstTimeKey = "firsttime";

// The main menu's sound hub: applies the sound choice, rotates the menu music, fills the coin labels and
// holds the menus' pending-reward flags.
class SoundsAll : public engine::Component {
public:
    struct Statics {
        engine::Ref<SoundsAll> instance;
        float counterTimer = 0.0f;
        bool change = false;
        bool change1 = false;
        bool change2 = false;
        bool video_for_unlock = false;
        bool for_car_unlock = false;
        bool for_level_unlock = false;
    };
    static engine::ProcessStatics<Statics> statics;

    // Seconds each track plays before the next takes over.
    static constexpr float track0_seconds = 30.0f;
    static constexpr float track1_seconds = 48.0f;
    static constexpr float track2_seconds = 52.0f;

    engine::Ref<engine::GameObject> soundOn;
    engine::Ref<engine::GameObject> soundOff;
    std::vector<engine::Ref<engine::AudioSource>> allSongsMM;
    int countSongs = 0;
    std::vector<engine::Ref<engine::Text>> AllCash;
    std::string tollbay_url; // the store page of the maker's other game

    void Awake() override;
    void Start() override;
    void Update() override;

    void tap_to_play_button();
    void update_earnings();
    void sounds(const std::string& name);
    void rewardedcoins();
    void after_watchvidedoo();
    void showTollbayGame();

    static const engine::Operations<SoundsAll> operations;

private:
    void set_track(std::size_t index, bool enabled);
    void show_sound_buttons(bool on);
};
