#pragma once

#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/ui/Dropdown.h"
#include "mediation/common/SharedKeys.h"

#include <string>
#include <string_view>
#include <vector>

// Preference keys the menu owns.
inline constexpr std::string_view kClassicLevelUnlockKey = "classic_levelunlock"; // followed by a map index
inline constexpr std::string_view kMode2UnlockKey = "mode2unlock";

// The main menu of the "MainMenu" scene: prepares the menu each time the scene starts, switches its panels
// and holds the two values that cross into the race.
class Menu_Manager : public engine::Component {
public:
    struct Statics {
        engine::Ref<Menu_Manager> instance;
        int modeSelectionInt = 0; // career environment: 1 mountains, 2 snow
        bool iscomefromWin = false;
    };
    static engine::ProcessStatics<Statics> statics;

    // The daily-reward panel object, shown once per run.
    engine::Ref<engine::GameObject> dailyRewardPanel;
    engine::Ref<engine::GameObject> Allmenuobjects;
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::GameObject> main_mode;
    engine::Ref<engine::GameObject> modeSelectionDialog;
    engine::Ref<engine::GameObject> Classic_mode_Selection;
    engine::Ref<engine::GameObject> level_selection;
    engine::Ref<engine::GameObject> Store_Panel;
    engine::Ref<engine::GameObject> loading_panel;
    engine::Ref<engine::GameObject> testgameplaypanel;
    engine::Ref<engine::GameObject> quitDialogue;
    engine::Ref<engine::GameObject> settingpanelltrue;
    engine::Ref<engine::GameObject> settingpanell;
    engine::Ref<engine::GameObject> settingDialogue;
    engine::Ref<engine::GameObject> menupanell;
    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::GameObject> achievement_panel;
    engine::Ref<engine::GameObject> loading_for_ads;
    engine::Ref<engine::Dropdown> quality_dropdown;
    int current_quality_value = 0;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> menuCamera;
    std::vector<engine::Ref<engine::GameObject>> PlayerObj;
    // Store addresses: this game's page, the maker's page and a search for the maker's games.
    std::string rate_url;
    std::string developer_url;
    std::string more_games_url;
    std::string policy_url; // empty: the policy button opens nothing

    void Start() override;

    void play();
    void quitGame();
    void noButton();
    void quit();
    void disable_menu();
    void disable_quit();
    void settingtruepanell();
    void settingexit();
    void backToMenu();
    void achievement_open();
    void close_achievements();
    void showprivacy_ads();
    void close_privacyads();
    void menus();
    void menuexit();
    void popupactive();
    void popupexit();
    void share();
    void more();
    void ReadMore();
    void policy();
    void policyevent();
    void policy_close();
    void soundplay();
    void quality_Setting();
    void show_banner();

    static const engine::Operations<Menu_Manager> operations;

private:
    void show_menu_root(bool on);
    void use_menu_camera(bool menu_view);
};
