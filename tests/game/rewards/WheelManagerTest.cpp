/*
 * Checks the prize wheel in two layers: SpinWheel's arithmetic for angles and times on its own,
 * then WheelManager on a built screen with video, spin, payment and save. The screen tests read
 * the angle at which the spinner came to rest and turn it into a sector with
 * SpinWheel::SectorOf(), so the boundary cases of the first test carry the later ones.
 * RewardsFixture has to be constructed before the screen, as it starts the ads and the save store.
 */
#include "game/rewards/WheelManager.h"

#include "tests/game/rewards/RewardsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace rewardstest;

namespace {

// Eight sectors of 45 degrees, each including its lower edge: 44.99 is sector 1 and 45 is sector
// 2. Angles wrap in both directions, so 405 counts as 45 and -45.1 as 314.9, sector 7. An angle a
// hair below a full turn must stay in sector 8 and not spill into a ninth; NAN and INFINITY give
// sector 1.
TEST(SpinWheel, SectorsAtTheirBoundaries) {
    const struct {
        float angle;
        int sector;
    } cases[] = {{0.0f, 1},    {44.99f, 1}, {45.0f, 2},      {90.0f, 3},  {135.0f, 4},
                 {180.0f, 5},  {225.0f, 6}, {270.0f, 7},     {315.0f, 8}, {359.9f, 8},
                 {360.0f, 1},  {405.0f, 2}, {-0.1f, 8},      {-45.0f, 8}, {-45.1f, 7},
                 {-360.0f, 1}, {720.0f, 1}, {359.99998f, 8}, {NAN, 1},    {INFINITY, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpinWheel::SectorOf(c.angle, 8), c.sector) << c.angle;
    }
}

TEST(SpinWheel, SettersKeepTheTimesInOrder) {
    SpinWheel wheel(8);
    // 360 degrees over 8 sectors.
    EXPECT_FLOAT_EQ(wheel.degrees, 45.0f);
    wheel.setMaxTime(1.0f);     // below minTime: refused
    wheel.setMinTime(5.0f);     // above maxTime: refused
    // With the times at 4 and 2 the slowing time must be less than 2, so 2 itself is refused and
    // the 1 stays.
    wheel.setSlowingTime(2.0f); // not below maxTime - minTime
    EXPECT_EQ(wheel.maxTime, 4.0f);
    EXPECT_EQ(wheel.minTime, 2.0f);
    EXPECT_EQ(wheel.timeToSlow, 1.0f);
    // Without an offset the call leaves it unset. Once one is given, here 3, the call replaces it
    // with half a sector, 45 / 2 = 22.5.
    wheel.setOffset();
    EXPECT_FALSE(wheel.hasOffset());
    wheel.offSet = 3.0f;
    wheel.setOffset();
    EXPECT_EQ(wheel.offSet, 22.5f);
    int calls = 0;
    const int id = wheel.AddCallback([&](int) { ++calls; });
    wheel.RemoveCallback(id);
}

struct WheelScreen {
    WheelManager* wheel;
    GameObject* spinner;
    GameObject* win;
    Button* spin;
    Button* cross;
    Text* text;
    Text* winT;
};

WheelScreen make_wheel() {
    BuildScope build;
    GameObject& screen = GameObject::Create("Wheel");
    WheelScreen s{};
    s.wheel = &screen.AddComponent<WheelManager>();
    s.spinner = &GameObject::Create("Spinner", &screen);
    s.win = &GameObject::Create("Win", &screen);
    // Hidden at first, as the tests wait for it to appear.
    s.win->SetActive(false);
    s.spin = &GameObject::Create("Spin", &screen).AddComponent<Button>();
    s.cross = &GameObject::Create("Cross", &screen).AddComponent<Button>();
    s.text = &GameObject::Create("Text", &screen).AddComponent<Text>();
    s.winT = &GameObject::Create("WinT", &screen).AddComponent<Text>();
    s.wheel->_Spinner = *s.spinner;
    s.wheel->win = *s.win;
    s.wheel->spin = s.spin;
    s.wheel->crossbutton = s.cross;
    s.wheel->text = s.text;
    s.wheel->winT = s.winT;
    return s;
}

// Each spin pays the sector the wheel stopped on, at once into the save (DECISIONS M8), for each way the
// video ends.
TEST(WheelManager, TwoSpinsPayTheirSectorsIntoTheSave) {
    for (Video video : {Video::Watched, Video::ClosedEarly, Video::NoFill, Video::Offline}) {
        SCOPED_TRACE(name(video));
        RewardsFixture f(video);
        const int before = Data_Utility::statics.Total_Cash;
        WheelScreen s = make_wheel();
        f.run(0.1);
        EXPECT_EQ(s.text->text, "You have got 0 Coins");
        // Called once ahead of both rounds, so in the offline case neither spin gets a video.
        f.before_show();
        int expected = 0;
        for (int round = 0; round < 2; ++round) {
            s.wheel->Spin();
            // the video plays for 5 s; the longest spin is 400 steps of one frame
            const bool won = f.p().run_until([&] { return s.win->activeSelf(); }, 60 * 20);
            EXPECT_EQ(won, f.paid());
            const int sector = SpinWheel::SectorOf(s.spinner->transform().localEulerAngles().z, 8);
            if (f.paid()) {
                // Sectors count from 1 and the prize table from 0: sector 1 pays prizes[0].
                expected += WheelManager::prizes[sector - 1];
                EXPECT_TRUE(s.win->activeSelf());
                EXPECT_EQ(s.winT->text,
                          "You have got " + std::to_string(WheelManager::prizes[sector - 1]) + " coins");
            }
            // Called after a round without a win too, where it must leave the spin button usable
            // and the panel hidden just the same.
            s.wheel->OkWin();
            EXPECT_TRUE(s.spin->interactable);
            EXPECT_FALSE(s.win->activeSelf());
        }
        EXPECT_EQ(Data_Utility::statics.Total_Cash - before, expected);
        // The text adds up the prizes of both rounds and stays at 0 when no video was watched.
        EXPECT_EQ(s.text->text, "You have got " + std::to_string(expected) + " Coins");
        f.relaunch();
        EXPECT_EQ(Data_Utility::statics.Total_Cash - before, expected);
    }
}

TEST(WheelManager, AWinnersTotalStopsAtTheLargestBalance) {
    RewardsFixture f;
    // Leaves room for 50 coins, so the prize would overflow an int if it were simply added; the
    // balance has to stop at INT_MAX.
    Data_Utility::statics.Total_Cash = INT_MAX - 50;
    WheelScreen s = make_wheel();
    f.run(0.1);
    s.wheel->callback();
    // Entering through callback() skips the video, and 9 s is longer than the 400 frames of the
    // longest spin, about 6.7 s at 60 frames a second.
    f.run(9.0);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, INT_MAX);
    f.relaunch();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, INT_MAX);
}

} // namespace
