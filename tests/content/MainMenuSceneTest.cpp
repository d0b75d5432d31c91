/*
 * Plays the menu through its buttons on a simulated phone and checks panels, preferences,
 * analytics, ads and the save. Each test starts with a launch that passes the privacy notice and
 * the loading bar and ends in MainMenu. From there it clicks by path, and a click takes one step
 * so that its effect can be read at once. Reloading the menu stays in the same run and keeps the
 * statics, while a relaunch starts a new run from what was saved; many tests rest on that
 * difference. MenuToStore adds the road to the car store on top.
 */
#include "content/scenes/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFinder.h"
#include "game/audio/SoundsAll.h"
#include "game/menu/Menu_Manager.h"
#include "game/rewards/SlideSpinManager.h"
#include "game/rewards/WheelManager.h"
#include "game/save/Data_Utility.h"
#include "game/store/Store_Manager.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/pacing/menuad_manager.h"
#include "platform/ads/AdPlatform.h"
#include "platform/ads/FullScreenShow.h"
#include "platform/android/IntentBridge.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Prefs;
using engine::UIFinder;

namespace {

// The game launched on a phone and played up to its main menu.
class MainMenuScene : public ::testing::Test {
protected:
    MainMenuScene() {
        process.options().scenes = content::build_list();
        // The work is in a separate void method because gtest's ASSERT macros return from the
        // function and cannot be used in a constructor.
        launch();
    }

    void launch() {
        process.relaunch();
        process->step();
        // The notice is up on a first start but not after it was accepted, so a relaunch within a
        // test skips this click.
        if (shown("privacy_panel")) {
            ASSERT_TRUE(click("privacy_panel/Accept"));
        }
        ASSERT_TRUE(process->run_until([] { return active_scene() == "MainMenu"; }, 3000));
        process->step();
        process->step();
    }

    void relaunch() { launch(); }

    static std::string active_scene() { return engine::SceneManager::GetActiveScene().name(); }

    // Gives false when the button is missing or refuses the click, which tests also use to show
    // that a button is blocked. The step is taken in both cases, and tests that count frames must
    // include it.
    bool click(const char* path) {
        engine::Button* button = UIFinder::FindButton(path);
        const bool clicked = button != nullptr && button->Click();
        process->step();
        return clicked;
    }

    // Asks for the whole chain of parents to be active, so a panel under a hidden root does not
    // count as shown.
    static bool shown(const char* path) {
        const GameObject* object = UIFinder::FindObject(path);
        return object != nullptr && object->activeInHierarchy();
    }

    static std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& e : platform::AdPlatform::current().analytics().events()) {
            names.push_back(e.name);
        }
        return names;
    }
    // Searches all events recorded so far, so it tells that an event was sent at some point and
    // not which click sent it.
    static bool sent(const std::string& name) {
        const auto all = events();
        return std::find(all.begin(), all.end(), name) != all.end();
    }

    // Back to the menu scene within the same run.
    void reload_menu() {
        engine::SceneManager::LoadScene("MainMenu");
        process->step();
        process->step();
        process->step();
    }

    engine::TestProcess process;
};

TEST_F(MainMenuScene, StartUpOpensThePlainMenuWithTheDailyPanelOncePerRun) {
    EXPECT_TRUE(shown("Canvas/Allmenuobjects/menu"));
    EXPECT_FALSE(shown("main_mode"));
    EXPECT_TRUE(shown("dailyRewardPanel"));
    // This static records that the panel had its turn. It outlives the reload below, which
    // therefore shows no panel, but not the relaunch, which shows it again.
    EXPECT_TRUE(All_AdsManager::statics.DailyRewardCheck);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(Prefs::GetInt("classic_levelunlock" + std::to_string(i)), 1) << i;
    }
    EXPECT_EQ(engine::Device::sleepTimeout(), -1);
    EXPECT_TRUE(shown("Showroom/car0"));
    EXPECT_TRUE(sent("drift_menu_start"));
    EXPECT_EQ(Prefs::GetInt("firsttime"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 1.0f);

    reload_menu();
    EXPECT_FALSE(shown("dailyRewardPanel"));

    relaunch();
    EXPECT_TRUE(shown("dailyRewardPanel"));
}

TEST_F(MainMenuScene, FromNextOpensTheModePanelAndKeepsTheDailyPanelForTheNextPlainOpening) {
    // The launch has already shown the daily panel, so the flag is cleared to make it due again.
    All_AdsManager::statics.DailyRewardCheck = false;
    Prefs::SetInt("fromnext", 1);
    reload_menu();
    EXPECT_TRUE(shown("main_mode"));
    EXPECT_FALSE(shown("Canvas/Allmenuobjects"));
    EXPECT_FALSE(shown("dailyRewardPanel"));
    // The request is used up by one opening. The next reload is thus a plain one, and the daily
    // panel that was held back appears there.
    EXPECT_EQ(Prefs::GetInt("fromnext"), 0);
    reload_menu();
    EXPECT_TRUE(shown("dailyRewardPanel"));
}

TEST_F(MainMenuScene, AfterAWinTheMenuContinuesOnTheModePanelWithTheMainCamera) {
    // Stands in for a race just won. The menu clears it on opening, so it steers a single visit.
    Menu_Manager::statics.iscomefromWin = true;
    reload_menu();
    EXPECT_FALSE(Menu_Manager::statics.iscomefromWin);
    EXPECT_TRUE(shown("main_mode"));
    EXPECT_TRUE(sent("drift_playbtn_menu"));
    EXPECT_TRUE(UIFinder::Find<engine::Camera>("Cameras/Main Camera")->enabled());
    EXPECT_FALSE(UIFinder::Find<engine::Camera>("Cameras/Menu Camera")->enabled());
}

TEST_F(MainMenuScene, SnowOpensWhenTheLastMountainsLevelIsOpen) {
    for (const auto& [progress, unlocked] :
         std::vector<std::pair<int, bool>>{{13, false}, {14, true}, {15, true}}) {
        SCOPED_TRACE(progress);
        // A key left by the previous pass would hide a failure, so each pass starts without it.
        // The limit lies between 13, which leaves snow closed, and 14, which opens it.
        Prefs::DeleteKey("mode2unlock");
        Prefs::SetInt("ALLLEVELSHILL", progress);
        reload_menu();
        EXPECT_EQ(Prefs::HasKey("mode2unlock"), unlocked);
    }
}

TEST_F(MainMenuScene, EachButtonSwitchesItsPanels) {
    struct Case {
        const char* button;
        const char* opens;
        const char* back;
        const char* event;
    };
    const std::vector<Case> cases{
        {"Canvas/Allmenuobjects/menu/Exit", "quitDialogue", "quitDialogue/No", "drift_exit_btn"},
        {"Canvas/Allmenuobjects/menu/Settings", "settingpanelltrue", "settingpanelltrue/Close",
         "drift_setting_btn_menu"},
        {"Canvas/Allmenuobjects/menu/Achievements", "achievement_panel", "achievement_panel/Close", nullptr},
        {"Canvas/Allmenuobjects/Coins/Plus", "menupanell", "menupanell/Back", "drift_coins_plus"},
    };
    // Each pass must end back on the menu: opening a panel hides Canvas/Allmenuobjects, the parent
    // of the next case's button. A null event means that none is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(click(c.button));
        EXPECT_TRUE(shown(c.opens));
        EXPECT_FALSE(shown("Canvas/Allmenuobjects"));
        if (c.event != nullptr) {
            EXPECT_TRUE(sent(c.event));
        }
        ASSERT_TRUE(click(c.back));
        EXPECT_FALSE(shown(c.opens));
        EXPECT_TRUE(shown("Canvas/Allmenuobjects/menu"));
    }
}

TEST_F(MainMenuScene, LinksOpenThisGamesOwnPagesAndThePolicyButtonOpensNothing) {
    auto& urls = engine::Process::current().device().opened_urls;
    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/RateUs"));
    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/More"));
    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/ReadMore"));
    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/Policy"));
    // Four clicks but three pages: the Policy button adds nothing to the list.
    ASSERT_EQ(urls.size(), 3u);
    for (const std::string& url : urls) {
        EXPECT_NE(url.find("velmora"), std::string::npos) << url;
    }
    EXPECT_TRUE(sent("drift_rate_us_btn"));
    EXPECT_TRUE(sent("drift_policy_read_menu"));
}

TEST_F(MainMenuScene, QualityChoiceIsAppliedAndKeptByTheSaveStore) {
    engine::Dropdown* dropdown = UIFinder::Find<engine::Dropdown>("settingpanelltrue/quality");
    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/Settings"));
    dropdown = UIFinder::Find<engine::Dropdown>("settingpanelltrue/quality");
    ASSERT_NE(dropdown, nullptr);
    // Setting the value on the widget must reach both the device and the save store, just as a
    // player's choice would.
    dropdown->set_value(4);
    EXPECT_EQ(engine::Device::qualityLevel(), 4);
    EXPECT_EQ(Data_Utility::statics.instance->quality_value, 4);
    Menu_Manager& menu = *Menu_Manager::statics.instance;
    menu.quality_dropdown = {};
    menu.quality_Setting(); // no dropdown: nothing happens
    EXPECT_EQ(Data_Utility::statics.instance->quality_value, 4);
}

TEST_F(MainMenuScene, TheTextShareGoesThroughTheChooser) {
    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/ShareApp"));
    const auto& intents = platform::android::IntentBridge::current().started();
    ASSERT_EQ(intents.size(), 1u);
    // The share leaves as an Android SEND intent of plain text. The chooser flag makes the system
    // offer a list of apps, and the message itself travels in the TEXT extra.
    EXPECT_EQ(intents[0].action, "android.intent.action.SEND");
    EXPECT_EQ(intents[0].type, "text/plain");
    EXPECT_TRUE(intents[0].chooser);
    EXPECT_EQ(intents[0].chooser_title, "Share Via");
    EXPECT_NE(intents[0].extras.at("android.intent.extra.TEXT").find("velmora"), std::string::npos);
}

TEST_F(MainMenuScene, MusicRotatesThroughTheThreeTracks) {
    auto track = [](int i) {
        return UIFinder::Find<engine::AudioSource>(("Menu_Manager/Track" + std::to_string(i)).c_str());
    };
    ASSERT_TRUE(SoundsAll::statics.change || SoundsAll::statics.change1 || SoundsAll::statics.change2 ||
                track(0)->isPlaying());
    SoundsAll::statics.instance->tap_to_play_button();
    // Sets the rotation's clock to a known start. The checks then fall at 30.1, 78.1 and 130.1 s,
    // by which time tracks 1, 2 and 0 in turn must be the enabled one, with the track before
    // switched off.
    SoundsAll::statics.counterTimer = 0;
    process->run_game_seconds(30.1);
    EXPECT_TRUE(track(1) != nullptr && track(1)->enabled());
    EXPECT_FALSE(track(0)->enabled());
    process->run_game_seconds(48.0);
    EXPECT_TRUE(track(2)->enabled());
    EXPECT_FALSE(track(1)->enabled());
    process->run_game_seconds(52.0);
    EXPECT_TRUE(track(0)->enabled());
    EXPECT_FALSE(track(2)->enabled());
}

TEST_F(MainMenuScene, MutedAtStartNoTrackPlaysAndTheRotationWaits) {
    // The key reads the other way round from its name: 1 is muted and 0 is audible. The menu
    // applies it on opening, hence the reload.
    Prefs::SetInt("sounds", 1);
    reload_menu();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(shown("Canvas/Allmenuobjects/menu/SoundOff"));
    EXPECT_FALSE(shown("Canvas/Allmenuobjects/menu/SoundOn"));
    EXPECT_FALSE(SoundsAll::statics.change);
    // SoundOff is the icon shown while muted, so clicking it brings the sound back.
    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/SoundOff"));
    EXPECT_EQ(Prefs::GetInt("sounds"), 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

// Both coin games run at once, each from its own watched video: neither's confirmation ends the other, the
// coins panel cannot be left while either runs, and both prizes are paid once and kept by the save.
TEST_F(MainMenuScene, BothCoinGamesRunTogetherAndEachPaysItsWatchedPrizeOnce) {
    const char* wheel_close = "menupanell/SpinWheel/Close";
    const char* slide_close = "menupanell/SlideSpin/Close";
    // Stricter than shown: a button may be on the screen and still refuse a click, as the Close
    // buttons do while their game runs.
    const auto usable = [](const char* path) {
        const engine::Button* button = UIFinder::FindButton(path);
        return button != nullptr && button->CanBeUsed();
    };
    ASSERT_TRUE(click("Canvas/Allmenuobjects/Coins/Plus"));
    const int before = Data_Utility::statics.Total_Cash;
    ASSERT_TRUE(click("menupanell/SpinWheel/Spin"));
    // Waits for two things: the wheel's Close is blocked, so the wheel is running, and the slide's
    // Spin can be used, so the second game can be started beside it.
    ASSERT_TRUE(process->run_until(
        [&] { return !usable(wheel_close) && usable("menupanell/SlideSpin/Spin"); }, 60 * 20));
    ASSERT_TRUE(click("menupanell/SlideSpin/Spin"));
    ASSERT_TRUE(process->run_until([&] { return !usable(slide_close); }, 60 * 20));
    EXPECT_FALSE(usable("menupanell/Back"));

    ASSERT_TRUE(process->run_until([&] { return shown("menupanell/SpinWheel/WinPopup"); }, 60 * 20));
    ASSERT_TRUE(click("menupanell/SpinWheel/WinPopup/Ok"));
    EXPECT_TRUE(usable(wheel_close));
    EXPECT_FALSE(usable(slide_close)) << "the wheel's confirmation leaves the slide spin running";
    // The wheel is finished, but the slide spin alone is enough to keep Back blocked.
    EXPECT_FALSE(click("menupanell/Back"));
    ASSERT_TRUE(click(wheel_close)); // the wheel's card goes; the slide spin goes on beside it
    EXPECT_FALSE(shown("menupanell/SpinWheel"));

    ASSERT_TRUE(process->run_until([&] { return shown("menupanell/SlideSpin/RewardDialog"); }, 60 * 20));
    ASSERT_TRUE(click("menupanell/SlideSpin/RewardDialog/Ok"));
    // The wheel's card is already closed, yet its component can still be found and holds the sum
    // it won.
    const int wheel_prize = UIFinder::Find<WheelManager>("menupanell/SpinWheel")->Money();
    const int slide_prize = UIFinder::Find<SlideSpinManager>("menupanell/SlideSpin")->prize();
    EXPECT_GT(wheel_prize, 0);
    EXPECT_GT(slide_prize, 0);
    // Starting at 1000 with prizes of 200 and 300, the balance must be 1500; 1700 would mean that
    // the wheel was paid twice.
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before + wheel_prize + slide_prize);
    ASSERT_TRUE(click("menupanell/Back"));
    EXPECT_FALSE(shown("menupanell"));

    ASSERT_TRUE(click("Canvas/Allmenuobjects/Coins/Plus")); // both games are back, ready for another video
    EXPECT_TRUE(usable("menupanell/SpinWheel/Spin"));
    EXPECT_TRUE(usable("menupanell/SlideSpin/Spin"));
    // A relaunch drops what was only in memory, so the sum seen afterwards came from the save.
    relaunch();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before + wheel_prize + slide_prize);
}

// A prize whose save fails says so on screen and stays in the balance; the next save that works keeps it.
TEST_F(MainMenuScene, APrizeThatCannotBeSavedIsSaidAndKeptForTheNextSave) {
    // The order matters: the save file must be removed before a folder can take its name.
    const auto blocker = process.data_dir() / "Velmora.dat";
    std::filesystem::remove(blocker);
    std::filesystem::create_directories(blocker / "x"); // the save cannot be renamed over a folder
    ASSERT_TRUE(click("Canvas/Allmenuobjects/Coins/Plus"));
    const int before = Data_Utility::statics.Total_Cash;
    ASSERT_TRUE(click("menupanell/SpinWheel/Spin"));
    ASSERT_TRUE(process->run_until([&] { return shown("menupanell/SpinWheel/WinPopup"); }, 60 * 20));
    const int prize = UIFinder::Find<WheelManager>("menupanell/SpinWheel")->Money();
    // The balance grows even though the save failed, and the message tells the player that the
    // prize is not on disk yet.
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before + prize);
    EXPECT_TRUE(shown("Rewdialogmanager/rewardCanvas"));
    EXPECT_EQ(UIFinder::Find<engine::Text>("Rewdialogmanager/rewardCanvas/text")->text,
              "Not saved yet: will try again");

    // With the path free again, the second game's prize brings a new save. It writes the whole
    // balance, so the first prize is kept along with the second.
    std::filesystem::remove_all(blocker);
    ASSERT_TRUE(click("menupanell/SpinWheel/WinPopup/Ok"));
    ASSERT_TRUE(click("menupanell/SlideSpin/Spin"));
    ASSERT_TRUE(process->run_until([&] { return shown("menupanell/SlideSpin/RewardDialog"); }, 60 * 20));
    const int slide = UIFinder::Find<SlideSpinManager>("menupanell/SlideSpin")->prize();
    relaunch();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before + prize + slide);
}

// The small motions sit where a player meets them: Play and the daily button beat, the popups' closes come
// after their delay, and the settings rise into place.
TEST_F(MainMenuScene, TheSmallMotionsSitWhereThePlayerMeetsThem) {
    const auto usable = [](const char* path) {
        const engine::Button* button = UIFinder::FindButton(path);
        return button != nullptr && button->CanBeUsed();
    };
    const auto scale_of = [](const char* path) {
        return UIFinder::FindObject(path)->transform().localScale().x;
    };
    ASSERT_TRUE(shown("Canvas/dailyRewardPanel")) << "the first menu of the run opens on the daily reward";
    EXPECT_FALSE(usable("Canvas/dailyRewardPanel/CloseWindow"));
    // The extremes start from the resting scale of 1, so the low can only fall and the high only
    // rise as frames pass.
    float play_low = 1;
    float daily_low = 1;
    float daily_high = 1;
    // 180 steps are 3 s at 60 a second, long enough to see the beats reach both ends and to use up
    // nearly all of the Close button's delay.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        process->step();
        play_low = std::min(play_low, scale_of("Canvas/Allmenuobjects/menu/Play"));
        daily_low = std::min(daily_low, scale_of("Canvas/Allmenuobjects/menu/DailyRewardButton"));
        daily_high = std::max(daily_high, scale_of("Canvas/Allmenuobjects/menu/DailyRewardButton"));
    }
    EXPECT_LT(play_low, 0.97f);
    // The daily button beats 6 percent to either side of 1, from 0.94 to 1.06. Play is only asked
    // to dip below 0.97.
    EXPECT_NEAR(daily_low, 0.94f, 0.01f);
    EXPECT_NEAR(daily_high, 1.06f, 0.01f);
    process->run_game_seconds(0.2);
    EXPECT_TRUE(usable("Canvas/dailyRewardPanel/CloseWindow")) << "after its 3 s";

    ASSERT_TRUE(click("Canvas/dailyRewardPanel/Claim"));
    // The reward's own Close is hidden at first and comes within 1.6 s, a shorter delay than that
    // of the panel around it.
    EXPECT_FALSE(shown("Canvas/dailyRewardPanel/RewardPanel/CloseReward"));
    process->run_game_seconds(1.6);
    EXPECT_TRUE(usable("Canvas/dailyRewardPanel/RewardPanel/CloseReward"));
    ASSERT_TRUE(click("Canvas/dailyRewardPanel/RewardPanel/CloseReward"));

    // The popup is raised by a direct call, as no button here opens it.
    Menu_Manager::statics.instance->popupactive();
    process->step();
    EXPECT_FALSE(usable("popup/Close"));
    process->run_game_seconds(3.1);
    EXPECT_TRUE(usable("popup/Close"));

    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/Settings"));
    const auto* rise = UIFinder::Find<engine::RectTransform>("settingpanelltrue");
    // The click has taken one step, so the panel is caught near the start of its rise. A second
    // later it must rest within 1 unit of its place.
    EXPECT_LT(rise->anchoredPosition.y, -100.0f) << "it starts below the screen";
    process->run_game_seconds(1.0);
    EXPECT_NEAR(rise->anchoredPosition.y, 0.0f, 1.0f);
}

// The road to the store: play, career, snow, level 0.
class MenuToStore : public MainMenuScene {
protected:
    // In each dialog one click marks a choice and Select confirms it, so the order is fixed and
    // each panel opens the next. A failed ASSERT ends this helper but not the calling test, so
    // later failures there may begin here.
    void open_store_through_career() {
        ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/Play"));
        ASSERT_TRUE(click("main_mode/Career"));
        ASSERT_TRUE(click("main_mode/Select"));
        ASSERT_TRUE(click("modeSelectionDialog/Snow"));
        ASSERT_TRUE(click("modeSelectionDialog/Select"));
        ASSERT_TRUE(click("level_selection/Level0"));
        ASSERT_TRUE(click("level_selection/Select"));
        process->step();
    }
    // Returns a string by value. Passing its c_str() straight into a call is fine, since the
    // temporary lives to the end of that statement, but the pointer must not be kept.
    static std::string store(const char* child) { return std::string("Canvas/Store_Panel/") + child; }
    bool click_store(const char* child) { return click(store(child).c_str()); }
};

// The spin button turns the shown car's wheel at a rate that climbs 15 a frame to 180; a second press stops
// it.
TEST_F(MenuToStore, TheSpinButtonTurnsOnlyTheShownCarsWheel) {
    open_store_through_career();
    Store_Manager& shop = *Store_Manager::statics.instance;
    const int car = Data_Utility::statics.Current_Player;
    engine::Transform& wheel = *shop.carWheels.at(static_cast<std::size_t>(car));
    // The next car's wheel serves as the control. The shown car must not be the last one, or at()
    // throws.
    engine::Transform& other = *shop.carWheels.at(static_cast<std::size_t>(car) + 1);
    ASSERT_TRUE(click_store("SpinWheels")); // one frame of spin
    EXPECT_FLOAT_EQ(shop.WheelRate(), 15.0f);
    // The click's own step gave 15, and eleven more bring 12 x 15 = 180. The other frames show
    // that the rate holds there instead of going on to 315.
    for (int frame = 0; frame < 20; ++frame) {
        process->step();
    }
    EXPECT_FLOAT_EQ(shop.WheelRate(), 180.0f) << "it stops climbing once past 175";
    // Taken before the second press, so the wheel may not move even during the step that the click
    // itself takes.
    const engine::Quaternion turned = wheel.localRotation();
    EXPECT_NE(turned, engine::Quaternion::identity());
    EXPECT_EQ(other.localRotation(), engine::Quaternion::identity());
    ASSERT_TRUE(click_store("SpinWheels"));
    process->step();
    EXPECT_EQ(wheel.localRotation(), turned);
}

TEST_F(MenuToStore, CareerRoadWritesTheChoicesTheRaceReads) {
    open_store_through_career();
    // The index 2 stands for career and the static 2 for snow. The level is stored twice, as 0
    // counted from zero and as 1 counted from one.
    EXPECT_EQ(Prefs::GetInt("mode_index"), 2);
    EXPECT_EQ(Menu_Manager::statics.modeSelectionInt, 2);
    EXPECT_EQ(Prefs::GetInt("carrer_lvl_no"), 0);
    EXPECT_EQ(Prefs::GetInt("level_number"), 1);
    EXPECT_TRUE(shown(store("Start").c_str()));
    EXPECT_TRUE(sent("drift_mode2_btn"));
}

TEST_F(MenuToStore, BackNavigationStepsCountForTheAdPacing) {
    open_store_through_career();
    EXPECT_EQ(Prefs::GetInt(kBackVehicleCountKey), 1);
    // Set as if the level had come from a video; going back must clear it.
    Prefs::SetInt("levelfromvideo", 1);
    ASSERT_TRUE(click_store("Back"));
    EXPECT_TRUE(shown("level_selection"));
    EXPECT_EQ(Prefs::GetInt(kBackLevelsCountKey), 1);
    EXPECT_EQ(Prefs::GetInt("levelfromvideo"), 0);

    reload_menu(); // each menu visit counts afresh
    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/Play"));
    ASSERT_TRUE(click("main_mode/Back"));
    EXPECT_TRUE(shown("Canvas/Allmenuobjects/menu"));
    EXPECT_EQ(Prefs::GetInt(kBackMenuCountKey), 1);

    ASSERT_TRUE(click("Canvas/Allmenuobjects/menu/Play"));
    ASSERT_TRUE(click("main_mode/Classic"));
    ASSERT_TRUE(click("main_mode/Select"));
    ASSERT_TRUE(click("Classic_mode_Selection/Map0"));
    ASSERT_TRUE(click("Classic_mode_Selection/Select"));
    EXPECT_TRUE(shown(store("Start").c_str()));
    // One visit to the store since the reload gives 1 and not 2, because the counts began again
    // with that menu visit.
    EXPECT_EQ(Prefs::GetInt(kBackVehicleCountKey), 1);
    ASSERT_TRUE(click_store("Back"));
    EXPECT_TRUE(shown("Classic_mode_Selection"));
    // Going back to the classic maps leaves this count alone, unlike going back to the career
    // levels above, which raised it to 1.
    EXPECT_EQ(Prefs::GetInt(kBackLevelsCountKey), 0);
}

TEST_F(MenuToStore, BuyingACarCostsItsPriceExactlyAndSurvivesARelaunch) {
    open_store_through_career();
    Store_Manager& shop = *Store_Manager::statics.instance;
    const int price = shop.Vehicle_Prices[1];
    ASSERT_TRUE(click_store("Next"));
    EXPECT_EQ(Data_Utility::statics.Current_Player, 1);
    EXPECT_TRUE(shown(store("Buy").c_str()));

    // One coin short tests the limit from below: the dialog opens and the car stays unowned.
    Data_Utility::statics.Total_Cash = price - 1;
    ASSERT_TRUE(click_store("Buy"));
    EXPECT_TRUE(shown(store("Not_Enough_Cash").c_str()));
    EXPECT_EQ(Data_Utility::statics._Player[1], 0);
    ASSERT_TRUE(click_store("Not_Enough_Cash/Close"));

    // The exact price is enough and leaves 0. The lock, the Buy button and the price text must go
    // with the purchase, and the coin counter in the menu must follow.
    Data_Utility::statics.Total_Cash = price;
    ASSERT_TRUE(click_store("Buy"));
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 0);
    EXPECT_TRUE(shown(store("Start").c_str()));
    EXPECT_FALSE(shown(store("Buy").c_str()));
    EXPECT_FALSE(shown(store("lock").c_str()));
    EXPECT_EQ(shop.Vehicle_Price_Text->text, "");
    EXPECT_EQ(UIFinder::Find<engine::Text>("Canvas/Allmenuobjects/Coins/count")->text, "0");

    relaunch();
    EXPECT_EQ(Data_Utility::statics._Player[1], 1);
    EXPECT_EQ(Data_Utility::statics.Current_Player, 1);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 0);
}

TEST_F(MenuToStore, DriftUpgradesPayOnceThenSelectTheirLevel) {
    open_store_through_career();
    Store_Manager& shop = *Store_Manager::statics.instance;
    // Prices count from 0 but levels from 1: drift_Prices[1] is the price of Upgrade2, whose
    // ownership is in _PlayerDrift[2].
    const int second = shop.drift_Prices[1];
    ASSERT_TRUE(click_store("DriftUpgrade"));
    Data_Utility::statics.Total_Cash = second - 1;
    ASSERT_TRUE(click_store("drift_UpgradeObj/Upgrade2"));
    EXPECT_EQ(UIFinder::Find<engine::Text>(store("message").c_str())->text, "Not Enough Cash!");
    EXPECT_EQ(Data_Utility::statics._PlayerDrift[2], 0);

    Data_Utility::statics.Total_Cash = second;
    ASSERT_TRUE(click_store("drift_UpgradeObj/Upgrade2"));
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 0);
    EXPECT_EQ(Data_Utility::statics._PlayerDrift[2], 1);
    EXPECT_EQ(Data_Utility::statics.PlayerCurrentDrift, 2);
    // The second level fills the bar completely.
    EXPECT_FLOAT_EQ(UIFinder::Find<engine::Slider>(store("drift").c_str())->value(), 1.0f);
    EXPECT_EQ(UIFinder::Find<engine::Text>(store("drift_UpgradeObj/Upgrade2/price2").c_str())->text, "");

    // Puts the selection back while the upgrade stays owned. The balance is 0 here, so the next
    // press can only select and not pay again.
    Data_Utility::statics.PlayerCurrentDrift = 0;
    ASSERT_TRUE(click_store("drift_UpgradeObj/Upgrade2"));
    EXPECT_EQ(UIFinder::Find<engine::Text>(store("message").c_str())->text, "Already Purchased");
    EXPECT_EQ(Data_Utility::statics.PlayerCurrentDrift, 2);

    // The price text is blank right after the purchase and becomes "Owned" when the panel is
    // opened again.
    ASSERT_TRUE(click_store("drift_UpgradeObj/Close"));
    ASSERT_TRUE(click_store("DriftUpgrade"));
    EXPECT_EQ(UIFinder::Find<engine::Text>(store("drift_UpgradeObj/Upgrade2/price2").c_str())->text, "Owned");
    // The message is temporary: after 60 more frames it must be gone.
    process->run_frames(60);
    EXPECT_EQ(UIFinder::Find<engine::Text>(store("message").c_str())->text, "");

    relaunch();
    EXPECT_EQ(Data_Utility::statics._PlayerDrift[2], 1);
}

TEST_F(MenuToStore, ArrowsStopAtTheEndsAndBrowsingSavesTheShownCar) {
    open_store_through_career();
    EXPECT_FALSE(shown(store("Previous").c_str()));
    EXPECT_TRUE(shown(store("Next").c_str()));
    // Nine presses lead from car 0 to car 9. The other three find no usable arrow, so the result
    // of click_store is ignored on purpose, and the index must stay at 9.
    for (int i = 0; i < 12; ++i) {
        click_store("Next");
    }
    EXPECT_EQ(Data_Utility::statics.Current_Player, 9);
    EXPECT_TRUE(shown(store("Previous").c_str()));
    EXPECT_FALSE(shown(store("Next").c_str()));
    ASSERT_TRUE(click_store("Back"));
    EXPECT_TRUE(shown("level_selection"));
    relaunch();
    // Car 9 was only looked at and never bought, yet it is the one restored.
    EXPECT_EQ(Data_Utility::statics.Current_Player, 9);
}

// The store outlives the menu root that the start destroys, so its interstitial comes while the bar runs.
TEST_F(MenuToStore, StartShowsAnInterstitialFiveSecondsLater) {
    open_store_through_career();
    auto interstitial_on_screen = [] {
        // Checks the format as well, so another kind of full-screen ad does not count.
        const platform::FullScreenShow* show = platform::AdPlatform::current().showing();
        return show != nullptr && show->format() == platform::AdFormat::Interstitial;
    };
    process->run_game_seconds(10.0); // whatever the overlay showed on the way is over
    ASSERT_FALSE(interstitial_on_screen());
    ASSERT_TRUE(click_store("Start"));
    // The two waits close in on the 5 s mark: nothing at 4.9 s, the ad by 5.1 s.
    process->run_game_seconds(4.9);
    EXPECT_FALSE(interstitial_on_screen());
    process->run_game_seconds(0.2);
    EXPECT_TRUE(interstitial_on_screen());
    // The race has not loaded yet, so the ad came while the loading bar was still running.
    EXPECT_EQ(active_scene(), "MainMenu");
}

TEST_F(MenuToStore, StartHandsOverToTheLoadingBarAndTheRace) {
    open_store_through_career();
    ASSERT_TRUE(click_store("Start"));
    EXPECT_TRUE(sent("drift_car_select_btn"));
    EXPECT_TRUE(shown("loading_panel"));
    // Career leads to Classic_Mode, the scene that the preferences written on the way here select.
    EXPECT_TRUE(process->run_until([] { return active_scene() == "Classic_Mode"; }, 2000));
}

} // namespace
