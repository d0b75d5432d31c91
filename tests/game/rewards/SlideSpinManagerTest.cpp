/*
 * Spins a six-panel reel and checks that the coins paid are those of the panel it stops on, both
 * in memory and after a relaunch. make_reel() builds the screen by hand and RewardsFixture
 * supplies the ads and the save store, so the fixture has to exist before the reel is made. One
 * test goes through startSpin() and its video, the other calls callback_() to reach the spin
 * without one. The number of steps varies from spin to spin, so the expected prize is worked out
 * from the steps logged.
 */
#include "game/rewards/SlideSpinManager.h"

#include "engine/ui/Image.h"
#include "platform/carousel/ScrollSnap.h"
#include "tests/game/rewards/RewardsFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace rewardstest;

namespace {

// Digits alone make a prize: a sign, a space, a point or a letter gives no value, and so does an
// empty text. Leading zeros are accepted, while 99999999999 is refused because it does not fit an
// int.
TEST(SlideSpinManager, PrizeTextsAreReadStrictly) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"300", 300},          {"0", 0},
        {"0300", 300},         {"", std::nullopt},
        {"-50", std::nullopt}, {"+5", std::nullopt},
        {"12a", std::nullopt}, {" 12", std::nullopt},
        {"1.5", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(SlideSpinManager::ParsePrize(text), value) << text;
    }
}

// Plain pointers to the objects and components of one built screen. carousel stays null when the
// reel is made without one.
struct Reel {
    SlideSpinManager* manager;
    platform::carousel::ScrollSnap* carousel = nullptr;
    GameObject* dialog;
    Button* start;
    Button* cross;
    Text* coins;
};

// Six panels "100".."600", the carousel marking the one in view; `texts` replaces their prizes.
Reel make_reel(bool with_carousel,
               const std::vector<std::string>& texts = {"100", "200", "300", "400", "500", "600"}) {
    // Stays open until the function returns, so the whole screen is wired inside it.
    BuildScope build;
    GameObject& screen = GameObject::Create("SlideSpin");
    Reel r{};
    r.manager = &screen.AddComponent<SlideSpinManager>();
    GameObject& row = GameObject::Create("Row", &screen);
    for (const std::string& prize : texts) {
        GameObject& panel = GameObject::Create("Panel" + prize, &row);
        panel.AddComponent<Image>().color = Color::black();
        GameObject::Create("Glow", &panel);
        GameObject::Create("Prize", &panel).AddComponent<Text>().text = prize;
        r.manager->scrollbuttons.emplace_back(panel);
    }
    if (with_carousel) {
        r.carousel = &screen.AddComponent<platform::carousel::ScrollSnap>();
        r.carousel->content = &row.AddComponent<RectTransform>();
        // The carousel gets the manager's own list, so an index means the same panel to both.
        r.carousel->panels = r.manager->scrollbuttons;
    }
    r.dialog = &GameObject::Create("Dialog", &screen);
    // Hidden at the start, because the tests take its appearing as the sign that the spin has
    // ended.
    r.dialog->SetActive(false);
    r.start = &GameObject::Create("Start", &screen).AddComponent<Button>();
    r.cross = &GameObject::Create("Cross", &screen).AddComponent<Button>();
    r.coins = &GameObject::Create("Coins", &screen).AddComponent<Text>();
    r.manager->reward_dialog = *r.dialog;
    r.manager->start = r.start;
    r.manager->crossbutton = r.cross;
    r.manager->coinstext = r.coins;
    return r;
}

// 30 to 49 steps from panel 0: the panel in view pays, saved at once, for each way the video ends.
TEST(SlideSpinManager, PaysThePanelItStopsOn) {
    for (Video video : {Video::Watched, Video::ClosedEarly, Video::NoFill, Video::Offline}) {
        SCOPED_TRACE(name(video));
        RewardsFixture f(video);
        // The checks use the difference to this balance, so they do not depend on what the save
        // held at the start.
        const int before = Data_Utility::statics.Total_Cash;
        Reel r = make_reel(true);
        f.run(0.1);
        f.before_show();
        r.manager->startSpin();
        // Up to 900 frames for the video and the spin together. Without a reward the whole time
        // passes and the dialog must still be hidden.
        const bool shown = f.p().run_until([&] { return r.dialog->activeSelf(); }, 60 * 15);
        EXPECT_EQ(shown, f.paid());
        const int steps = static_cast<int>(f.log_count("Iteration: "));
        int expected = 0;
        if (f.paid()) {
            EXPECT_GE(steps, 30);
            EXPECT_LE(steps, 49);
            // The reel wraps round its six panels. After 31 steps it stands on panel 31 % 6 = 1,
            // whose text is "200", and the line below gives 100 * (1 + 1) = 200.
            EXPECT_EQ(r.carousel->CurrentPanel(), steps % 6);
            expected = 100 * (steps % 6 + 1);
            EXPECT_EQ(r.coins->text, "You have got " + std::to_string(expected) + " Coins");
            EXPECT_FALSE(r.start->interactable);
            // After a win the buttons come back when the dialog is closed. Without one there is no
            // dialog to close, so they must be usable already at the checks below.
            r.manager->closeDialog();
        }
        EXPECT_TRUE(r.start->interactable);
        EXPECT_TRUE(r.cross->interactable);
        EXPECT_EQ(Data_Utility::statics.Total_Cash - before, expected);
        f.relaunch();
        // The same difference again, now with the balance read from the file by the new launch.
        EXPECT_EQ(Data_Utility::statics.Total_Cash - before, expected);
    }
}

// DECISIONS M15: a bad prize text is passed over; without a carousel nothing moves and nothing is in view.
TEST(SlideSpinManager, BadTextsAndAMissingCarouselPayNothingAndTheButtonsComeBack) {
    for (bool with_carousel : {true, false}) {
        SCOPED_TRACE(with_carousel ? "bad texts" : "no carousel");
        RewardsFixture f;
        const int before = Data_Utility::statics.Total_Cash;
        // Six texts that are no numbers, or good prizes with no carousel to bring them into view:
        // two separate ways to a win of 0.
        Reel r = with_carousel ? make_reel(true, std::vector<std::string>(6, "lots")) : make_reel(false);
        f.run(0.1);
        // Starts where a watched video would, so a limit of 5 s is enough for the spin alone.
        r.manager->callback_();
        ASSERT_TRUE(f.p().run_until([&] { return r.dialog->activeSelf(); }, 60 * 5));
        EXPECT_EQ(r.coins->text, "You have got 0 Coins");
        // Each cause must log its own line and not the other's, which shows that the 0 came about
        // for the expected reason.
        EXPECT_EQ(f.logged("not a whole number"), with_carousel);
        EXPECT_EQ(f.logged("no carousel"), !with_carousel);
        r.manager->closeDialog();
        EXPECT_TRUE(r.start->interactable);
        EXPECT_EQ(Data_Utility::statics.Total_Cash, before);
    }
}

} // namespace
