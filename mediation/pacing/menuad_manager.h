#pragma once

#include "engine/core/Engine.h"

#include <string_view>

// Preference keys of the back-navigation counters, each reset when the menu scene starts.
inline constexpr std::string_view kBackMenuCountKey = "backmenucount";
inline constexpr std::string_view kBackVehicleCountKey = "backvehiclecount";
inline constexpr std::string_view kBackLevelsCountKey = "backlevelscount";

// The back-navigation counters: on odd counts that are not multiples of 3 (1, 5, 7, 11, ...) a menu
// transition runs the ad-loading overlay.
class menuad_manager : public engine::Component {
public:
    struct Statics {
        engine::Ref<menuad_manager> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    // The menu's ad-loading overlay object (the menu's `loading_for_ads`), set by the scene.
    engine::Ref<engine::GameObject> loading_for_ads;

    void Start() override;

    void BacktoMenu();
    void BacktoVehicle();
    void BacktoLevels();

    // Whether the transition with this count runs the overlay.
    static bool runs_overlay(int count);

    static const engine::Operations<menuad_manager> operations;

private:
    // The key's count plus one, stored and returned.
    static int count_up(std::string_view key);
    void show_overlay();
};
