/*
 * Builds small menu scenes by hand and drives the level browser, the level grid, the screenshot
 * key and the share button through the engine's process. Progress, the chosen level and the mode
 * travel through statics and Prefs, so a test sets them first and then makes the screen refresh
 * itself. Tests with a scene create and step their TestProcess before they make any object. Files,
 * pictures and intents are checked only after a wait for the work that produces them.
 */
#include "engine/core/Engine.h"
#include "engine/draw/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "game/boot/loading.h"
#include "game/menu/CaptureScreenshot.h"
#include "game/menu/Level_Screen.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/ShareImageCanvas.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"
#include "platform/android/IntentBridge.h"
#include "tests/support/TestProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Prefs;

namespace {

// A level grid of 15 buttons with their five children, for environment 1.
struct Grid {
    Grid() {
        GameObject& panel = GameObject::Create("level_selection");
        // The panel is off while it is filled, so the grid component joins an inactive object and
        // open() chooses the moment it becomes active.
        panel.SetActive(false);
        for (int i = 0; i < Level_ScreenSimple::level_count; ++i) {
            GameObject& button = GameObject::Create("Level" + std::to_string(i), &panel);
            for (const char* child : {"outline", "done", "current", "frame", "lock"}) {
                GameObject::Create(child, &button);
            }
            GameObject::Create("try", &button.transform().Find("lock")->gameObject());
            buttons.push_back(&button);
        }
        grid = &panel.AddComponent<Level_ScreenSimple>();
        // The list follows creation order, so allLevels[i] is the button "Level" + i.
        for (GameObject* button : buttons) {
            grid->allLevels.push_back(button);
        }
        grid->level_warning = &GameObject::Create("warning");
        grid->level_warning->SetActive(false);
        root = &panel;
    }
    // Progress is the index of the current level: 3 means that levels 0 to 2 are done. It is
    // stored before the panel goes off and on again, because that switch is what makes the grid
    // show the new value, even when the panel was already open.
    void open(int progress) {
        Menu_Manager::statics.modeSelectionInt = 1;
        Prefs::SetInt("ALLLEVELSHILL", progress);
        root->SetActive(false);
        root->SetActive(true);
    }
    // The level must be 0 to 14 and the child one of those made in the constructor, as the result
    // of Find is used directly.
    bool child_on(int level, const char* child) const {
        return buttons[level]->transform().Find(child)->gameObject().activeSelf();
    }
    bool try_on(int level) const {
        return buttons[level]->transform().Find("lock/try")->gameObject().activeSelf();
    }
    GameObject* root;
    Level_ScreenSimple* grid;
    std::vector<GameObject*> buttons;
};

// The older one-level browser over the save store's level list: three levels, the first two open.
struct Browser {
    // The level list and current level are in place before the screen component is added, since
    // its first view is drawn from them.
    Browser() {
        Data_Utility::statics._Level = {1, 1, 0};
        Data_Utility::statics._Current_Level = 0;
        GameObject& object = GameObject::Create("Level_Screen");
        screen = &object.AddComponent<Level_Screen>();
        for (auto* slot : {&screen->locked_Image, &screen->Previous_Btn, &screen->Next_Btn,
                           &screen->store_Panel, &screen->more_levels_text}) {
            *slot = &GameObject::Create("part");
        }
        screen->store_Panel->SetActive(false);
        GameObject& panel = GameObject::Create("loading_panel");
        // The panel is off before loading is added; the tests take its later activation as the
        // sign that a load has begun.
        panel.SetActive(false);
        panel.AddComponent<loading>();
        screen->loadingPanel = &panel;
        screen->level_Image = &GameObject::Create("image").AddComponent<engine::Image>();
        screen->levels_Sprites = {"level0", "level1", "level2"};
        screen->level_Objective_Text = &GameObject::Create("objective").AddComponent<engine::Text>();
    }
    Level_Screen* screen;
};

TEST(LevelBrowser, ShowsOneLevelAtATimeAndLoadsOnlyAnOpenOne) {
    engine::TestProcess process;
    process->step();
    Browser b;
    Level_Screen& s = *b.screen;
    process->run_game_seconds(0.2); // its objectives and first view come just after it starts
    EXPECT_EQ(s.Objective, (std::vector<std::string>{"Objective 1", "Objective 2", "Objective 3"}));
    const struct {
        void (Level_Screen::*move)();
        int level;
        bool locked, previous, next;
    } steps[] = {
        {&Level_Screen::Previous_Level, 0, false, false, true}, // stays at the first
        {&Level_Screen::Next_Level, 1, false, true, true},
        {&Level_Screen::Next_Level, 2, true, true, false},
        {&Level_Screen::Next_Level, 2, true, true, false}, // stays at the last
    };
    // The rows depend on each other: each move starts from the level the row before left, so the
    // walk is 0, 1, 2, 2.
    for (const auto& step : steps) {
        (s.*step.move)();
        SCOPED_TRACE(step.level);
        EXPECT_EQ(Data_Utility::statics._Current_Level, step.level);
        EXPECT_EQ(s.level_Image->sprite, "level" + std::to_string(step.level));
        // Sprites count from 0 and objectives from 1: level 1 shows "level1" with "Objective 2".
        EXPECT_EQ(s.level_Objective_Text->text, "Objective " + std::to_string(step.level + 1));
        EXPECT_EQ(s.locked_Image->activeSelf(), step.locked);
        EXPECT_EQ(s.Previous_Btn->activeSelf(), step.previous);
        EXPECT_EQ(s.Next_Btn->activeSelf(), step.next);
    }
    s.Load_level(); // level 2 is locked
    EXPECT_FALSE(s.loadingPanel->activeSelf());
    // The flag is raised by hand so that the last check can see Load_level clear it.
    // Previous_Level then goes from locked level 2 to open level 1, which makes the load possible.
    Game_Manager::statics.isLoadingADShow = true;
    s.Previous_Level();
    s.Load_level();
    EXPECT_TRUE(s.loadingPanel->activeSelf());
    EXPECT_EQ(s.loadingPanel->GetComponent<loading>()->level_name, "Level1");
    EXPECT_FALSE(Game_Manager::statics.isLoadingADShow);
}

TEST(LevelBrowser, ACurrentLevelOutsideTheListShowsNothingAndLoadsNothing) {
    engine::TestProcess process;
    process->step();
    Browser b;
    process->run_game_seconds(0.2);
    // The list has three entries, so 7 has none. The refresh must leave the picture of the first
    // view, "level0", as it was.
    Data_Utility::statics._Current_Level = 7; // from a hand-edited save
    b.screen->get_unlocked_levels();
    b.screen->Load_level();
    EXPECT_EQ(b.screen->level_Image->sprite, "level0");
    EXPECT_FALSE(b.screen->loadingPanel->activeSelf());
    b.screen->Back_To_Store();
    EXPECT_TRUE(b.screen->store_Panel->activeSelf());
    EXPECT_FALSE(b.screen->gameObject().activeSelf());

    Data_Utility::statics._Level.assign(15, 0); // the career's fifteen: the last five repeat 6 to 10
    b.screen->Set_Objectives();
    EXPECT_EQ(b.screen->Objective[9], "Objective 10");
    // From entry 10 on, the number is the index less 4: entry 10 gives 6 and entry 14 gives 10.
    EXPECT_EQ(b.screen->Objective[10], "Objective 6");
    EXPECT_EQ(b.screen->Objective[14], "Objective 10");
}

TEST(LevelGrid, ProgressGivesDoneCurrentAndLockedLevels) {
    engine::TestProcess process;
    process->step();
    Grid g;
    // The values are the two ends, a middle and one past the last level. With 14 the last level is
    // current and nothing is locked; with 15 all fifteen are done and none is current.
    for (int progress : {0, 3, 14, 15}) {
        SCOPED_TRACE(progress);
        g.open(progress);
        for (int i = 0; i < Level_ScreenSimple::level_count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g.child_on(i, "done"), i < progress);
            EXPECT_EQ(g.child_on(i, "current"), i == progress);
            EXPECT_EQ(g.child_on(i, "lock"), i > progress);
            EXPECT_EQ(g.try_on(i), i > progress);
        }
    }
}

TEST(LevelGrid, ALockedTapWarnsAndATriedLevelOpensTheStoreAfterTheNotice) {
    engine::TestProcess process;
    process->step();
    Grid g;
    g.grid->store_Panel = &GameObject::Create("store");
    g.grid->store_Panel->SetActive(false);
    g.open(3);
    // With progress 3, level 5 is locked. The choice is stored all the same, and Level_Selected
    // later warns because of it.
    g.grid->Load_Level(5);
    EXPECT_EQ(Prefs::GetInt("carrer_lvl_no"), 5);
    EXPECT_EQ(Prefs::GetInt("levelfromvideo"), 0);
    EXPECT_TRUE(g.grid->level_warning->activeSelf());
    // Switched off by hand, so that the next check proves Level_Selected raises the warning
    // itself.
    g.grid->level_warning->SetActive(false);
    g.grid->Level_Selected();
    EXPECT_TRUE(g.grid->level_warning->activeSelf());

    g.grid->leveltmpvalue = 9;
    g.grid->after_unlock_level();
    // The two waits bracket the notice: at 2.8 s the store is still closed, at 3.0 s it is open.
    process->run_game_seconds(2.8);
    EXPECT_FALSE(g.grid->store_Panel->activeSelf());
    process->run_game_seconds(0.2);
    EXPECT_TRUE(g.grid->store_Panel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("carrer_lvl_no"), 9);
    EXPECT_EQ(Prefs::GetInt("levelfromvideo"), 1);
    // This key counts from 1 while carrer_lvl_no counts from 0, so level 9 is stored here as 10.
    EXPECT_EQ(Prefs::GetInt("level_number"), 10);
}

TEST(CaptureScreenshot, OnePressSavesUnderTheFirstFreeNumberAndNamesLoseTheirLastExtension) {
    engine::TestProcess process;
    process->step();
    const std::filesystem::path dir = process.data_dir() / "shots";
    std::filesystem::create_directories(dir);
    // Numbers 0 to 2 are taken, so the first free one is 3.
    for (int i = 0; i < 3; ++i) {
        std::ofstream(dir / ("shot.v2-" + std::to_string(i) + ".png")) << "x";
    }
    auto& tool = GameObject::Create("tool").AddComponent<CaptureScreenshot>();
    tool.path = dir.string();
    tool.fileName = "shot.v2.png";
    process->step();
    // Only the last extension goes; the dot inside "shot.v2" stays. The name is changed by the
    // step after the tool is set up, so path and fileName must be set before it.
    EXPECT_EQ(tool.fileName, "shot.v2");
    // The key goes down for one step and up for the next, which makes a single press; a second
    // picture would show up as number 4.
    engine::Input::inject_key(engine::KeyCode::K, true);
    process->step();
    engine::Input::inject_key(engine::KeyCode::K, false);
    process->step();
    // Pictures are written apart from the frame, so the files can be looked for only after this
    // wait.
    engine::ScreenCapture::wait_for_writes();
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.v2-3.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.v2-4.png"));
    EXPECT_EQ(tool.fileNo, 4);
}

// The other app is handed the picture only once its file is written, and the picture is taken while the
// button is hidden.
TEST(ShareImageCanvas, TwoQuickPressesShareOnePictureWithoutTheButtonAsAReadableContentUri) {
    engine::TestProcess process;
    process->device().set_now(std::chrono::system_clock::time_point{std::chrono::hours(480000)});
    process->step();
    GameObject& button = GameObject::Create("share");
    auto& share = button.AddComponent<ShareImageCanvas>();
    share.buttonShare = &button.AddComponent<engine::Image>();
    std::vector<bool> button_in_picture;
    // This source stands in for the screen and notes the button's state at each capture. A list of
    // exactly one false therefore proves two things at the end: one picture was taken, and the
    // button was hidden in it.
    engine::ScreenCapture::attach_source([&](int width, int height) {
        button_in_picture.push_back(share.buttonShare->enabled());
        return engine::Picture::filled(width, height, 0, 0, 0);
    });
    share.ButtonShare();
    // The second press comes while the first is still being processed and must add neither a
    // picture nor an intent.
    share.ButtonShare();
    EXPECT_FALSE(share.buttonShare->enabled());
    // This has to refer to the bridge's live list, because the wait below ends only when an entry
    // appears in it.
    const auto& intents = platform::android::IntentBridge::current().started();
    ASSERT_TRUE(process->run_until([&] { return !intents.empty(); }, 10));
    ASSERT_EQ(intents.size(), 1u);
    const std::string name = intents[0].uri.substr(intents[0].uri.rfind('/') + 1);
    EXPECT_TRUE(std::filesystem::exists(process.data_dir() / name));
    EXPECT_EQ(button_in_picture, std::vector<bool>{false});
    EXPECT_FALSE(share.isProcessing);
    EXPECT_TRUE(share.buttonShare->enabled());
    EXPECT_EQ(intents[0].type, "image/png");
    EXPECT_TRUE(intents[0].read_grant);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(intents[0].uri.rfind("content://", 0), 0u);
    EXPECT_FALSE(intents[0].chooser);
    EXPECT_EQ(name, ShareImageCanvas::file_name_for(engine::Device::now()));
    engine::ScreenCapture::detach_source();
}

TEST(ShareImageCanvas, ARefusedShareStillBringsTheButtonBack) {
    engine::TestProcess process;
    process->step();
    platform::android::IntentBridge::current().refuse(true);
    GameObject& button = GameObject::Create("share");
    auto& share = button.AddComponent<ShareImageCanvas>();
    share.buttonShare = &button.AddComponent<engine::Image>();
    share.ButtonShare();
    // A refused share gives no intent to wait for, so the end of processing is awaited instead.
    ASSERT_TRUE(process->run_until([&] { return !share.isProcessing; }, 10));
    EXPECT_TRUE(share.buttonShare->enabled());
}

TEST(ShareImageCanvas, FileNamesFollowTheLocalDateAndTime) {
    // 2024-03-05 07:08:09
    const auto when = std::chrono::system_clock::from_time_t(1709622489);
    // The time above is 07:08:09 in UTC, so this name is right where the local zone is UTC.
    EXPECT_EQ(ShareImageCanvas::file_name_for(when), "2024-03-05-070809.png");
}

} // namespace
