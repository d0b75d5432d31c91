/*
 * Follows a drift chain from its first point to the bank. A slide adds points and then starts a
 * delay; when it runs out the chain is multiplied by its band and added to the total, unless a new
 * slide resumes it or a crash wipes it first. The points are static while the totals and texts
 * belong to the hub, and the delays are counted in frames, so the tests step exact numbers of
 * frames.
 */
#include "tests/game/race/RaceFixture.h"

namespace {

class DriftScoring : public RaceFixture {
protected:
    void SetUp() override {
        make_hub(2, 0);
        process->step();
    }
    // One point and one counter update per step, then a single skid_zero(), which ends the slide
    // and starts the delay before banking.
    void slide(int steps) {
        for (int i = 0; i < steps; ++i) {
            Game_Manager::statics.skid_points += 1;
            hub->skid_counter();
        }
        hub->skid_zero();
    }
};

TEST_F(DriftScoring, ChainsBankWithTheirBandsMultiplier) {
    struct Case {
        int steps;
        int banked;
        const char* label;
    };
    // The multiplier applies to the whole chain: 99 * 1 = 99, 100 * 2 = 200, 250 * 3 = 750, 399 *
    // 4 = 1596, 400 * 5 = 2000. The pairs 99/100 and 399/400 pin the edges of two bands.
    for (const Case& c : {Case{99, 99, ""}, Case{100, 200, "COMBO"}, Case{250, 750, "3X"},
                          Case{399, 1596, "4X"}, Case{400, 2000, "5X"}}) {
        SCOPED_TRACE(c.steps);
        // One hub serves all cases, so the total and label of the previous one are cleared.
        hub->Totalskid_points = 0;
        hub->comboText->text.clear();
        slide(c.steps);
        EXPECT_EQ(hub->comboText->text, c.label);
        EXPECT_EQ(hub->skid_text->text, std::to_string(c.steps));
        process->run_frames(16);
        EXPECT_EQ(hub->Totalskid_points, c.banked);
        EXPECT_EQ(hub->Totalskid_text->text, std::to_string(c.banked));
        EXPECT_EQ(Game_Manager::statics.skid_points, 0);
        EXPECT_EQ(hub->skid_text->text, "");
    }
}

TEST_F(DriftScoring, TheBankComesSixteenFramesAfterTheSlideUnlessItResumes) {
    slide(50);
    process->run_frames(15);
    EXPECT_EQ(hub->Totalskid_points, 0);
    slide(60); // resumed inside the delay: one chain of 110
    process->run_frames(15);
    EXPECT_EQ(hub->Totalskid_points, 0);
    process->step();
    // 110 * 2 = 220. Banked separately, 50 and 60 would stay below 100 and give only 110.
    EXPECT_EQ(hub->Totalskid_points, 220);
    slide(1); // a new chain starts at 1
    EXPECT_EQ(hub->skid_text->text, "1");
}

// The crash's frame counts as the first.
TEST_F(DriftScoring, ACrashRedsOutTheChainOnTheEleventhFrame) {
    slide(150);
    hub->skid_zero_Red();
    EXPECT_EQ(hub->skid_text->color, engine::Color(1, 0, 0, 1));
    process->run_frames(9);
    // The points stay on screen in red until the delay is over, and the next frame clears them and
    // restores white.
    EXPECT_EQ(Game_Manager::statics.skid_points, 150);
    process->step();
    EXPECT_EQ(Game_Manager::statics.skid_points, 0);
    EXPECT_EQ(hub->skid_text->color, engine::Color(1, 1, 1, 1));
    process->run_frames(6);
    EXPECT_EQ(hub->Totalskid_points, 0); // the bank that the slide's end started finds nothing
}

TEST_F(DriftScoring, OnlyThePlayersCarFeedsTheChain) {
    engine::GameObject& ai = object("ai");
    CarController& car = CarController::Assemble(ai, {});
    car.isPlayer = false;
    // The same call is made twice and only isPlayer changes, so the flag alone decides whether the
    // point counts.
    CarController::driftFeed(car, true);
    EXPECT_EQ(Game_Manager::statics.skid_points, 0);
    car.isPlayer = true;
    CarController::driftFeed(car, true);
    EXPECT_EQ(Game_Manager::statics.skid_points, 1);
}

} // namespace
