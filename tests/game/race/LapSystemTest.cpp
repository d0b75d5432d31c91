/*
 * Feeds checkpoint, flag and finish triggers straight into Lap_System and checks laps, positions,
 * the wrong-way sign and the verdict on the hub. No car drives: pass() calls OnTriggerEnter with
 * the colliders that build() made, so the order of the numbers is the route. Position counters are
 * statics shared between trackers, while laps are counted per car. A test that builds more than
 * once relaunches the process and cuts the checkpoint list back before the next build.
 */
#include "engine/media/Animator.h"
#include "engine/ui/Image.h"
#include "tests/game/race/RaceFixture.h"

#include <functional>

namespace {

using Level = Game_Manager::LevelType;

class Laps : public RaceFixture {
protected:
    // These point into the running process; a relaunch ends their objects, and build() sets them
    // again.
    Lap_System* player = nullptr;
    Lap_System* opponent = nullptr;
    engine::GameObject* finish = nullptr;
    engine::Image* sign = nullptr;
    // Entry 0 is a null filler, so that checkpoints[n] is the collider named n. As build()
    // appends, the list must hold just this entry when it is called.
    std::vector<engine::Collider*> checkpoints{nullptr};

    void build(int mode, int level, int T) {
        make_hub(mode, level, T);
        engine::GameObject& wrongway = object("wrongway");
        sign = &wrongway.AddComponent<engine::Image>();
        wrongway.AddComponent<engine::Animator>();
        finish = &object("finish");
        for (int n = 1; n <= T; ++n) {
            checkpoints.push_back(&trigger(std::to_string(n), "LapCollider"));
        }
        player = &car("player", true);
        opponent = &car("opponent", false);
        process->run_seconds(1.1); // the player's car finds the finish line after 1 s
    }
    // The player needs the tag and isPlayer on both the controller and the tracker. All are set
    // while the build scope is open.
    Lap_System& car(const std::string& name, bool is_player) {
        engine::BuildScope scope;
        engine::GameObject& o = object(name);
        if (is_player) {
            o.set_tag("Player");
        }
        CarController::Assemble(o, {}).isPlayer = is_player;
        Lap_System& lap = o.AddComponent<Lap_System>();
        lap.isPlayer = is_player;
        return lap;
    }
    // Numbers run from 1 to the T given to build(); 0 is the null filler and must not be passed.
    void pass(Lap_System& lap, std::initializer_list<int> numbers) {
        for (int n : numbers) {
            lap.OnTriggerEnter(*checkpoints[static_cast<std::size_t>(n)]);
        }
    }
    void lap_of(Lap_System& lap, int T) {
        for (int n = 1; n <= T; ++n) {
            pass(lap, {n});
        }
    }
};

TEST_F(Laps, TheFinishLineShowsOnlyAtCheckpointTen) {
    // A track of 8 has no checkpoint ten. On 12 the line shows at ten and is gone again when the
    // lap closes at twelve.
    for (int T : {8, 10, 12}) {
        SCOPED_TRACE(T);
        build(2, 5, T);
        bool ever_shown = false;
        for (int n = 1; n <= T; ++n) {
            pass(*player, {n});
            // Looked at after every checkpoint, because the line is already hidden again by the
            // end of the lap.
            ever_shown = ever_shown || finish->activeSelf();
        }
        EXPECT_EQ(ever_shown, T > 10);
        EXPECT_FALSE(finish->activeSelf()); // at T = 10 the same checkpoint shows it and closes the lap
        EXPECT_EQ(player->current_lap, 1);
        process.relaunch();
        checkpoints.assign(1, nullptr);
    }
}

TEST_F(Laps, DrivingBackwardsShowsTheSignForThreeSeconds) {
    build(2, 5, 8);
    // Going from 5 back to 4 is the wrong way. The position follows the car down to 4, so that 5
    // counts as forward again afterwards.
    pass(*player, {1, 2, 3, 4, 5, 4});
    EXPECT_TRUE(sign->enabled());
    EXPECT_EQ(Lap_System::statics.player_Position, 4);
    process->run_seconds(3.1);
    EXPECT_FALSE(sign->enabled());
    pass(*player, {5});
    EXPECT_EQ(Lap_System::statics.player_Position, 5);
}

TEST_F(Laps, LeavingTheStartBackwardsIsCaughtByTheSecondTracker) {
    build(2, 5, 8);
    // Turned off here and again below, so that each later check sees the sign being raised anew.
    sign->set_enabled(false);
    // Checkpoint 8 alone, straight from the start, raises nothing; only 7 after 8, and then 6
    // after 7, show the direction.
    pass(*player, {8});
    EXPECT_FALSE(sign->enabled());
    pass(*player, {7});
    EXPECT_TRUE(sign->enabled());
    sign->set_enabled(false);
    pass(*player, {6});
    EXPECT_TRUE(sign->enabled());
    EXPECT_EQ(player->endPointVal_k, 6);
}

TEST_F(Laps, OpponentsShareOneCounterThatMovesOnlyOnTheNextNumber) {
    build(2, 5, 8);
    Lap_System& second = car("second", false);
    pass(*opponent, {1, 2});
    // The counter stands at 2, so 2 and 1 are passed over and 3 moves it on.
    pass(second, {2, 1, 3});
    EXPECT_EQ(Lap_System::statics.opponent_Position, 3);
    pass(*opponent, {4, 5, 6, 7});
    // The first opponent brought the counter to 7, and this car's 8 closes the lap. Only the car
    // that closes it gets the lap, though the two drove it between them.
    pass(second, {8});
    EXPECT_EQ(second.current_lap, 1);
    EXPECT_EQ(opponent->current_lap, 0);
    EXPECT_EQ(hub->winNumber, 2); // a flag level: the opponent closed the first lap ahead
}

// One row of the verdict table. When ahead is false, the opponent closes its lap before the
// player. The flag and drift ticks are compared only for a lost level, so their values in a won
// row mean nothing.
struct FlagCase {
    int drift;
    int flags;
    bool ahead;
    Game_Manager::GameStatus state;
    bool flag_tick, drift_tick, position_tick;
};

// Winning takes all three: the points, the flags and the position. The rows miss the points by one
// (1599 of 1600), the flags by one (1 of 2), both of these, or only the position, and each tick
// must report its own condition whatever the others say.
TEST_F(Laps, AFlagLevelIsDecidedAtTheFirstLapEnd) {
    using S = Game_Manager::GameStatus;
    // Career level 4 asks for 1600 drift points and 2 flags.
    for (const FlagCase& c : {FlagCase{1600, 2, true, S::Game_Complete, false, false, true},
                              FlagCase{1600, 2, false, S::Game_Failed, true, true, false},
                              FlagCase{1599, 2, true, S::Game_Failed, true, false, true},
                              FlagCase{1599, 1, true, S::Game_Failed, false, false, true},
                              FlagCase{1600, 1, true, S::Game_Failed, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.drift << " points, " << c.flags << " flags, ahead " << c.ahead);
        build(2, 4, 8);
        EXPECT_EQ(hub->target_Skid_Points, 1600);
        EXPECT_EQ(hub->require_flag, 2);
        hub->Totalskid_points = c.drift;
        hub->flagCollected = c.flags;
        if (!c.ahead) {
            lap_of(*opponent, 8);
        }
        lap_of(*player, 8);
        EXPECT_EQ(hub->current_Status, c.state);
        if (c.state == S::Game_Failed) {
            EXPECT_EQ(shown(hub->flag_tick), c.flag_tick);
            EXPECT_EQ(shown(hub->flag_cross), !c.flag_tick);
            EXPECT_EQ(shown(hub->drift_points_tick), c.drift_tick);
        }
        EXPECT_EQ(shown(hub->position_tick), c.position_tick);
        EXPECT_EQ(shown(hub->position_cross), !c.position_tick);
        process.relaunch();
        checkpoints.assign(1, nullptr);
    }
}

TEST_F(Laps, AnOpponentRaceIsLostWhenAnOpponentFinishesItsLastLapFirst) {
    build(2, 2, 8);
    hub->Totalskid_points = 1200;
    // The opponent's first lap decides nothing here; its second is the last and sets winNumber to
    // 2. The player then loses on position alone, as 1200 points are enough for the drift tick.
    lap_of(*opponent, 8);
    lap_of(*player, 8);
    lap_of(*opponent, 8);
    EXPECT_EQ(hub->winNumber, 2);
    lap_of(*player, 8);
    EXPECT_EQ(hub->current_Status, Status::Game_Failed);
    EXPECT_TRUE(shown(hub->position_cross));
    EXPECT_TRUE(shown(hub->drift_points_tick));
}

TEST_F(Laps, SimpleDriftAndOpponentLevelsEndAfterTheLastLap) {
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        build(2, level, 8);
        hub->Totalskid_points = 1500;
        lap_of(*player, 8);
        // The race has two laps, so the first must leave play running even though the points are
        // already enough.
        EXPECT_EQ(hub->current_Status, Status::Game_Play);
        lap_of(*player, 8);
        EXPECT_EQ(hub->current_Status, Status::Game_Complete);
        process.relaunch();
        checkpoints.assign(1, nullptr);
    }
}

TEST_F(Laps, TheFinishTriggerEndsTheFirstCareerLevelsOnce) {
    build(2, 0, 8);
    engine::Collider& finish_trigger = trigger("finish trigger", "finishfolvl1and2");
    hub->Totalskid_points = 1500;
    player->OnTriggerEnter(finish_trigger);
    EXPECT_EQ(hub->current_Status, Status::Game_Complete);
    // Play is restored by hand and the points are taken away, so a second verdict would change the
    // status. That it stays at Game_Play shows the trigger is spent.
    hub->current_Status = Status::Game_Play;
    hub->Totalskid_points = 0;
    player->OnTriggerEnter(finish_trigger);
    EXPECT_EQ(hub->current_Status, Status::Game_Play);
}

// Once the win is taken up (its cut-scene playing), nothing that still arrives from the track decides again.
TEST_F(Laps, AWinTakenUpStaysWonWhateverTheTrackReportsLater) {
    // laps_to_win is 1 for the flag level, which is decided at the first lap end, and 2 for the
    // others. later runs only once the win has been taken up.
    struct Case {
        const char* label;
        int level;
        int drift;
        int flags;
        int laps_to_win;
        std::function<void()> later;
    };
    const Case cases[] = {
        {"flag level, a later lap end", 4, 1600, 2, 1, [this] { lap_of(*player, 8); }},
        {"drift level, a later lap end", 0, 1500, 0, 2, [this] { lap_of(*player, 8); }},
        {"drift level, the finish trigger", 0, 1500, 0, 2,
         [this] { player->OnTriggerEnter(trigger("finish trigger", "finishfolvl1and2")); }},
        {"opponent level, a later lap end", 2, 1200, 0, 2, [this] { lap_of(*player, 8); }},
        {"opponent level, the opponent finishes, then a lap end", 2, 1200, 0, 2,
         [this] {
             // Two laps finish the opponent's race; the player's lap end after them is the moment
             // at which a loss could be declared.
             lap_of(*opponent, 8);
             lap_of(*opponent, 8);
             lap_of(*player, 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        build(2, c.level, 8);
        hub->Totalskid_points = c.drift;
        hub->flagCollected = c.flags;
        for (int lap = 0; lap < c.laps_to_win; ++lap) {
            lap_of(*player, 8);
        }
        ASSERT_EQ(hub->current_Status, Status::Game_Complete);
        // The lap end sets Game_Complete, and the next step takes it up and moves to Halt. Both
        // are asserted, so that later() surely runs after the win was taken up.
        process->step();
        ASSERT_EQ(hub->current_Status, Status::Halt);
        c.later();
        EXPECT_EQ(hub->current_Status, Status::Halt);
        process->step();
        EXPECT_FALSE(shown(hub->losing_Cutscene));
        process.relaunch();
        checkpoints.assign(1, nullptr);
    }
}

TEST_F(Laps, AFlagCountsOnceAndOnlyForThePlayer) {
    build(2, 4, 8);
    engine::Collider& flag = trigger("flag", "flag");
    opponent->OnTriggerEnter(flag);
    EXPECT_EQ(hub->flagCollected, 0);
    player->OnTriggerEnter(flag);
    player->OnTriggerEnter(flag); // a second collider of the same car, before the destroy
    EXPECT_EQ(hub->flagCollected, 1);
    // The flag object goes with this step. Both touches came before it, so the single count cannot
    // rest on the object being gone.
    process->step();
    EXPECT_EQ(engine::GameObject::Find("flag"), nullptr);
}

// The whole name must be a number: "1a" starts with one and still does not count as checkpoint 1.
TEST_F(Laps, ACheckpointNamedOtherwiseIsIgnored) {
    build(2, 5, 8);
    player->OnTriggerEnter(trigger("1a", "LapCollider"));
    player->OnTriggerEnter(trigger("", "LapCollider"));
    EXPECT_EQ(Lap_System::statics.player_Position, 0);
}

} // namespace
