/*
 * Runs the game's loading screens frame by frame and checks how long each bar takes, which scene
 * it loads and which requests it uses up. Boot::launch is the way in for each test: it sets up the
 * build list, relaunches, moves to the wanted scene and only then starts to record, so loads holds
 * just what the test itself caused. Requests reach the bars through the statics of Game_Manager
 * and through Prefs, which the tests set after the launch. Where timing matters, the bar waits on
 * an inactive object until the test enables it.
 */
#include "content/scenes/AdObjects.h"
#include "engine/ui/Slider.h"
#include "game/boot/Loading_Level.h"
#include "game/boot/Loadingtest.h"
#include "game/boot/RenderPipelineSettings.h"
#include "game/boot/Splash.h"
#include "game/boot/loading.h"
#include "game/race/Game_Manager.h"
#include "platform/ads/AdPlatform.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using engine::Prefs;
using engine::SceneManager;

namespace {

// The order is the build index, from Loading at 0 to Grage1 at 4. Tests that expect "the next
// scene" rely on it, and on Grage1 having none after it.
const char* const kScenes[] = {"Loading", "MainMenu", "Classic_Mode", "New_Mode", "Grage1"};

// Every scene of the game's build order: the launch scene holds the ad hub, which survives, and the scene
// the test starts in holds what the test builds.
class Boot : public ::testing::Test {
protected:
    // The name must be one of kScenes, or build_first is never called. A test may call this more
    // than once; each call starts a new process run.
    void launch(const std::string& first, const std::function<void()>& build_first) {
        engine::ProcessOptions& options = process.options();
        // Emptied first, because a second launch in the same test would otherwise add the five
        // scenes again.
        options.scenes = {};
        for (const char* name : kScenes) {
            const bool mine = name == first;
            const bool launch_scene = std::string(name) == "Loading";
            // Captured by value, since the builder runs after this loop is done and again on each
            // later visit to the scene. Whatever build_first itself refers to must live as long.
            options.scenes.add(name, [mine, launch_scene, build_first] {
                if (launch_scene) {
                    content::build_ad_objects();
                }
                if (mine) {
                    build_first();
                }
            });
        }
        process.relaunch();
        // Index 0 loads in this step, so the ad objects exist before any other scene is entered.
        process->step();
        if (first != "Loading") {
            SceneManager::LoadScene(first);
            process->step();
        }
        // Cleared and hooked up last, so that neither an earlier launch nor the way to the first
        // scene shows up in the record.
        loads.clear();
        SceneManager::add_sceneLoaded([this](const engine::Scene& scene) { loads.push_back(scene.name()); });
    }

    engine::TestProcess process;
    std::vector<std::string> loads;
};

TEST_F(Boot, PercentageBarCountsTo100AndLoadsOneTickLater) {
    engine::GameObject* panel = nullptr;
    engine::Text* text = nullptr;
    launch("Loading", [&panel, &text] {
        panel = &engine::GameObject::Create("loading_panel");
        // Kept inactive, or the bar would start counting during the step inside launch.
        panel->SetActive(false);
        auto& bar = panel->AddComponent<loading>();
        text = &engine::GameObject::Create("percentage", panel).AddComponent<engine::Text>();
        bar.percentage = text;
    });
    panel->SetActive(true);
    const double opened = engine::Time::time();
    // The text is there as soon as the panel is enabled, before any step.
    EXPECT_EQ(text->text, "0%");

    std::vector<std::string> shown{text->text};
    // The limit of 20 s, about twice the expected time, ends the loop if the load never comes.
    while (loads.empty() && engine::Time::time() - opened < 20.0) {
        process->step();
        // The order of the two conditions matters: once the menu has loaded, the old scene and
        // this text are gone and must not be read.
        if (loads.empty() && shown.back() != text->text) {
            shown.push_back(text->text);
        }
    }
    // 0% to 100% makes 101 different texts. If the bar ever moved by two within one frame, a text
    // would be missing and the count too low.
    ASSERT_EQ(shown.size(), 101u);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], std::to_string(i) + "%");
    }
    ASSERT_EQ(loads, std::vector<std::string>{"MainMenu"});
    // the last tick at 10.1 s, the load at the start of the next frame
    EXPECT_NEAR(engine::Time::time() - opened, 10.1 + 1.0 / 60.0, 1e-4);
}

TEST_F(Boot, APausedRaceCannotStallThePercentageBar) {
    engine::GameObject* panel = nullptr;
    launch("Classic_Mode", [&panel] {
        panel = &engine::GameObject::Create("loading_panel");
        panel->SetActive(false);
        // No text is assigned here, so the bar also has to count without one.
        panel->AddComponent<loading>();
    });
    // Stops scaled time, as a paused race does. The measurement below therefore uses the real-time
    // clock.
    engine::Time::set_timeScale(0.0f);
    process->step();
    Game_Manager::statics.homebool = true;
    panel->SetActive(true);
    const double opened = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(process->run_until([this] { return !loads.empty(); }, 1000));
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - opened, 7.07, 0.05);
    // The bar also has to undo the pause, or the menu would start with its time standing still.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

struct Route {
    const char* scene;
    bool home;
    bool next;
    int mode;
    int snow;
    int hill;
    // Without a value no load is expected at all.
    std::optional<std::string> loaded;
    bool home_after;
    bool next_after;
    const char* event; // "" for none
};

class Routing : public Boot, public ::testing::WithParamInterface<Route> {};

TEST_P(Routing, LoadsByActiveSceneAndRequests) {
    const Route& r = GetParam();
    // The level name is there to turn up at the end of the expected event names.
    launch(r.scene, [] { engine::GameObject::Create("bar").AddComponent<loading>().level_name = "L3"; });
    Prefs::SetInt("mode_index", r.mode);
    Prefs::SetInt("ALLLEVELSSNOW", r.snow);
    Prefs::SetInt("ALLLEVELSHILL", r.hill);
    Game_Manager::statics.homebool = r.home;
    Game_Manager::statics.nextbool = r.next;

    // Called directly, so the routing is tested without waiting for the bar to count up.
    engine::Object::FindObjectOfType<loading>()->loadscene();
    process->step();

    if (r.loaded) {
        EXPECT_EQ(loads, std::vector<std::string>{*r.loaded});
    } else {
        EXPECT_TRUE(loads.empty());
    }
    const auto events = platform::AdPlatform::current().analytics().event_names();
    // Rows without an event search for an empty name and find nothing, which is the false that the
    // next check expects of them.
    const bool sent = std::find(events.begin(), events.end(), std::string(r.event)) != events.end();
    EXPECT_EQ(sent, *r.event != '\0') << r.event;
    EXPECT_EQ(Game_Manager::statics.homebool, r.home_after);
    EXPECT_EQ(Game_Manager::statics.nextbool, r.next_after);
}

// Home wins over next: with both set, Classic_Mode goes to the menu and next stays set. Mode 2
// leads to Classic_Mode and 1 to New_Mode; from the menu, 7 loads nothing yet still sends the
// event, and 9 in New_Mode leaves the next request pending. A 15 for snow or hill sends
// Classic_Mode to the menu, where 3 and 4 replay it, while New_Mode with 15 for both loads itself
// again.
INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(
        Route{"Loading", false, false, 0, 0, 0, "MainMenu", false, false, ""},
        Route{"MainMenu", false, false, 2, 0, 0, "Classic_Mode", false, false,
              "drift_loading_complete_at_L3"},
        Route{"MainMenu", false, false, 1, 0, 0, "New_Mode", false, false, "drift_loading_complete_at_L3"},
        Route{"MainMenu", false, false, 7, 0, 0, std::nullopt, false, false, "drift_loading_complete_at_L3"},
        Route{"Classic_Mode", true, true, 2, 0, 0, "MainMenu", false, true, ""},
        Route{"Classic_Mode", false, true, 2, 15, 0, "MainMenu", false, false, ""},
        Route{"Classic_Mode", false, true, 2, 0, 15, "MainMenu", false, false, ""},
        Route{"Classic_Mode", false, true, 2, 3, 4, "Classic_Mode", false, false,
              "drift_loading_complete_after_next_level1"},
        Route{"New_Mode", false, true, 1, 15, 15, "New_Mode", false, false, ""},
        Route{"New_Mode", false, true, 9, 0, 0, std::nullopt, false, true, ""},
        Route{"New_Mode", false, false, 1, 0, 0, std::nullopt, false, false, ""}),
    [](const auto& info) {
        const Route& r = info.param;
        // GoogleTest wants unique names made of letters, digits and underscores, so the readable
        // text passes through test_name and includes all the fields that tell the rows apart.
        return test_support::test_name(std::string(r.scene) + (r.home ? " home" : "") +
                                       (r.next ? " next" : "") + " mode " + std::to_string(r.mode) +
                                       " snow " + std::to_string(r.snow) + " hill " + std::to_string(r.hill));
    });

// Frames from the bar's enabling to its load, and the scene it loads.
struct BarRun {
    int frames;
    // Empty if the frame limit ran out before anything loaded.
    std::string loaded;
};

// A bar on an inactive object, so that the test decides when it is enabled.
template <class Bar>
std::function<void()> inactive_bar(Bar*& bar) {
    // Refers to the caller's pointer, which must outlive the launch. Each build of the scene
    // overwrites it, so after a return to the scene it points at the new bar.
    return [&bar] {
        auto& object = engine::GameObject::Create("bar");
        object.SetActive(false);
        bar = &object.AddComponent<Bar>();
        // Bars without a loadingSlider member skip this at compile time, so one helper serves all
        // of them.
        if constexpr (requires { bar->loadingSlider; }) {
            bar->loadingSlider = &object.AddComponent<engine::Slider>();
        }
    };
}

template <class Bar>
BarRun run_bar(engine::TestProcess& process, std::vector<std::string>& loads, Bar& bar) {
    // Read before the bar is enabled, because enabling already runs its first step.
    const int enabled_at = engine::Time::frameCount();
    bar.gameObject().SetActive(true);
    // Drops loads from between two runs, such as the return to Classic_Mode in the in-level test,
    // which would otherwise end the loop at once.
    loads.clear();
    while (loads.empty() && engine::Time::frameCount() - enabled_at < 5000) {
        process->step();
    }
    // The bar's first step runs as it is enabled; its load lands at the head of the frame after its last.
    return {engine::Time::frameCount() - enabled_at, loads.empty() ? "" : loads.front()};
}

TEST_F(Boot, SplashFillsIn1081FramesThenLoadsTheMenuOrItsLevel) {
    Splash* bar = nullptr;
    launch("Grage1", inactive_bar(bar));
    BarRun run = run_bar(process, loads, *bar);
    EXPECT_EQ(run.frames, 1081);
    EXPECT_EQ(run.loaded, "MainMenu");

    // The old bar went with the old process; this launch fills the pointer again.
    launch("Grage1", inactive_bar(bar));
    // Set while the bar is still inactive, so the choice is in place before its first step.
    bar->isGameLevel = true;
    bar->level_name = "New_Mode";
    EXPECT_EQ(run_bar(process, loads, *bar).loaded, "New_Mode");
}

TEST_F(Boot, InLevelBarTakes109FramesTheFirstTimeAnd12Later) {
    Loading_Level* bar = nullptr;
    launch("Classic_Mode", inactive_bar(bar));
    Game_Manager::statics.homebool = true;
    BarRun first = run_bar(process, loads, *bar);
    EXPECT_EQ(first.frames, 109);
    EXPECT_EQ(first.loaded, "MainMenu");
    EXPECT_FALSE(Game_Manager::statics.homebool);
    // The first run clears this flag, and the second, which finds it cleared, takes 12 frames
    // where the first took 109.
    EXPECT_FALSE(Loading_Level::statics.isInterstitial);

    // Goes back by loading the scene, not by launch: a relaunch would set isInterstitial to true
    // again and the run would count as a first one.
    SceneManager::LoadScene("Classic_Mode");
    process->step();
    Game_Manager::statics.nextbool = true;
    BarRun later = run_bar(process, loads, *bar);
    EXPECT_EQ(later.frames, 12);
    EXPECT_EQ(later.loaded, "New_Mode"); // the next scene of the build list
    EXPECT_FALSE(Game_Manager::statics.nextbool);
}

TEST_F(Boot, InLevelBarRoutesByRequests) {
    struct Case {
        bool temp, home, next;
        int snow;
        const char* loaded;
    };
    // A temporary bar ignores both requests and loads nothing. Next with snow at 15 moves from
    // New_Mode, index 3, to Grage1, index 4. With no request nothing loads, so that run lasts
    // until the frame limit.
    const Case cases[] = {
        {true, true, true, 0, ""}, {false, false, true, 15, "Grage1"}, {false, false, false, 0, ""}};
    for (const Case& c : cases) {
        Loading_Level* bar = nullptr;
        launch("New_Mode", inactive_bar(bar));
        bar->isTempLoading = c.temp;
        Game_Manager::statics.homebool = c.home;
        Game_Manager::statics.nextbool = c.next;
        Prefs::SetInt("ALLLEVELSSNOW", c.snow);
        // Fetched before the run, but read afterwards only for the temporary bar: a load would
        // have destroyed the object along with its scene.
        engine::GameObject& object = bar->gameObject();
        EXPECT_EQ(run_bar(process, loads, *bar).loaded, c.loaded);
        if (c.temp) {
            EXPECT_FALSE(object.activeSelf());
            // The home request is left for whoever handles it next.
            EXPECT_TRUE(Game_Manager::statics.homebool);
        }
    }
}

TEST_F(Boot, DisablingASliderBarStopsIt) {
    launch("Grage1", [] {
        auto& object = engine::GameObject::Create("splash");
        object.AddComponent<Splash>().loading_Speed = 0.5f;
    });
    // Disables the component alone and leaves its object active, so that by itself has to stop a
    // bar that was started during launch.
    engine::Object::FindObjectOfType<Splash>()->set_enabled(false);
    process->run_frames(10);
    EXPECT_TRUE(loads.empty());
}

TEST_F(Boot, ShadowDistanceFollowsRam) {
    struct Case {
        int ram;
        float shadows;
    };
    // 4499 and 4500 sit on either side of the limit: 4500 already gets shadows. The other two lie
    // far out on each side.
    for (const Case c : {Case{4499, 0.0f}, Case{4500, 70.0f}, Case{1024, 0.0f}, Case{8192, 70.0f}}) {
        // Set before the launch, because the component reads it while its scene starts. The launch
        // replaces only the scenes in the options.
        process.options().ram_mb = c.ram;
        launch("Loading",
               [] { engine::GameObject::Create("settings").AddComponent<RenderPipelineSettings>(); });
        EXPECT_EQ(engine::Device::shadowDistance(), c.shadows) << c.ram;
    }
}

TEST_F(Boot, LoadingTheNextIndexPastTheBuildListGoesToTheMenu) {
    launch("Grage1", [] { engine::GameObject::Create("next").AddComponent<Loadingtest>(); });
    // The component made its request during the last step of launch, so one step is enough for the
    // load to land, now that it is being recorded.
    process->step();
    // Grage1 has index 4, so the next would be 5, one past a list of five; the menu is the
    // fallback. From MainMenu, 1 + 1 = 2 is Classic_Mode.
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(process->log().contains("outside the 5 scenes of the build list; loading MainMenu"));

    launch("MainMenu", [] { engine::GameObject::Create("next").AddComponent<Loadingtest>(); });
    process->step();
    EXPECT_EQ(loads, std::vector<std::string>{"Classic_Mode"});
}

} // namespace
