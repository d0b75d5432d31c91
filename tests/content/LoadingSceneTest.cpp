/*
 * Launches the real scene list from its first scene and follows the start-up: the privacy notice,
 * the loading bar, the interstitial during it and the move to the menu. The fixture records the
 * scenes loaded after the launch, and the ad journal supplies the time of the interstitial.
 * Calling launch again within a test plays the next start of the game with its saved preferences
 * kept.
 */
#include "content/scenes/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFinder.h"
#include "game/audio/MyAudioSettings.h"
#include "game/audio/PlaySound.h"
#include "platform/ads/AdPlatform.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::GameObject;
using engine::UIFinder;

namespace {

// The game's own first scene, launched as on a phone.
class LoadingScene : public ::testing::Test {
protected:
    LoadingScene() { launch(); }

    // The scene list is set before the relaunch that uses it, and the listener is added after it,
    // for the new run. The step brings up the first scene; clearing the list then leaves only the
    // scenes that follow.
    void launch() {
        process.options().scenes = content::build_list();
        process.relaunch();
        engine::SceneManager::add_sceneLoaded(
            [this](const engine::Scene& scene) { loads.push_back(scene.name()); });
        process->step();
        loads.clear();
    }

    bool shown(const char* path) { return UIFinder::FindObject(path) != nullptr; }

    // Unscaled time of the first show of a first-network interstitial, or -1.
    double interstitial_shown_at() {
        for (const platform::AdRecord& r : platform::AdPlatform::current().journal().records()) {
            if (r.network == platform::AdNetwork::First && r.what == "show") {
                return r.time;
            }
        }
        return -1;
    }

    engine::TestProcess process;
    std::vector<std::string> loads;
};

TEST_F(LoadingScene, TheNoticeWaitsForTheAnswerThenTheBarReachesTheMenu) {
    EXPECT_TRUE(shown("privacy_panel"));
    EXPECT_FALSE(shown("loading_panel"));
    // Half a minute without an answer must bring neither a scene nor an ad; a negative time means
    // that no show was recorded.
    process->run_seconds(30);
    EXPECT_TRUE(loads.empty());
    EXPECT_LT(interstitial_shown_at(), 0);

    // Both waits count from the click, so the ad at 5.0 s falls about halfway through a bar that
    // ends at 10.1 s.
    const double accepted = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(UIFinder::FindButton("privacy_panel/Accept")->Click());
    EXPECT_FALSE(shown("privacy_panel"));
    EXPECT_TRUE(shown("loading_panel/percentage"));
    ASSERT_TRUE(process->run_until([this] { return !loads.empty(); }, 2000));
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - accepted, 10.1, 0.05);
    // Ads are ready by then, so the start-up interstitial shows 5 s after the bar opened.
    EXPECT_NEAR(interstitial_shown_at() - accepted, 5.0, 0.05);

    // The acceptance was stored, so the next start goes straight to the bar.
    launch();
    EXPECT_FALSE(shown("privacy_panel"));
    EXPECT_TRUE(shown("loading_panel"));
}

TEST_F(LoadingScene, ClosingTheNoticeOpensTheBarButAsksAgainNextLaunch) {
    ASSERT_TRUE(UIFinder::FindButton("privacy_panel/Close")->Click());
    EXPECT_TRUE(shown("loading_panel"));
    // Closing moves on without storing an answer, which is why the notice returns after the
    // relaunch.
    EXPECT_EQ(engine::Prefs::GetInt("privacyAccepted"), 0);
    launch();
    EXPECT_TRUE(shown("privacy_panel"));
}

// The first scene seeds the two sound keys on disk at once and keeps the sound operations for the run.
TEST_F(LoadingScene, TheFirstSceneWritesTheSoundKeysAndKeepsTheSoundOperations) {
    // The default of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(engine::Prefs::GetInt("SFX", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("BackgroundSound", -1), 1);
    engine::Prefs::SetInt("SFX", 0);
    engine::Prefs::Save();
    launch();
    EXPECT_EQ(MyAudioSettings::statics.soundEffects, 0); // a written key is read, never written over
    EXPECT_EQ(MyAudioSettings::statics.background, 1);

    ASSERT_TRUE(PlaySound::statics.instance);
    engine::SceneManager::LoadScene("MainMenu");
    // Steps past the change of scene, so that an object tied to the first scene would be gone by
    // the check.
    process->step();
    process->step();
    EXPECT_TRUE(PlaySound::statics.instance);
}

TEST_F(LoadingScene, ReadMoreOpensThePolicyPage) {
    UIFinder::FindButton("privacy_panel/ReadMore")->Click();
    ASSERT_EQ(process->device().opened_urls.size(), 1u);
    EXPECT_NE(process->device().opened_urls[0].find("privacy"), std::string::npos);
}

TEST_F(LoadingScene, NoInterstitialReadyMeansNothingShowsAndTheBarGoesOn) {
    // The fixture has already launched once, so the option needs another launch to count. Nothing
    // was accepted in that first run, so the notice is there to click.
    process.options().reachability = 0;
    launch();
    UIFinder::FindButton("privacy_panel/Accept")->Click();
    ASSERT_TRUE(process->run_until([this] { return !loads.empty(); }, 2000));
    EXPECT_LT(interstitial_shown_at(), 0);
}

} // namespace
