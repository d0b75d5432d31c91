/*
 * Checks the ways back into a race: the respawn request, the reset to the start point and the
 * revive on the spot. Tests of the request's outcome need only a hub and its dialog, while the
 * others call race() for a driven car and an opponent. A request is accepted in play, clears
 * isRespawn and opens a dialog or fails the race. From there reset_all or Revive_chance returns to
 * play. Frame counts take the frame of the call itself as step 1.
 */
#include "platform/vehicle/CarController.h"
#include "tests/game/race/RaceFixture.h"

namespace {

// A career race in play with its respawn dialog, the player's car away from its start point and one
// opponent let go of by its holder.
class Respawn : public RaceFixture {
protected:
    engine::GameObject* start = nullptr;
    engine::GameObject* opponent = nullptr;

    // Needs a hub from make_hub. The buttons are active themselves but hang under a hidden dialog,
    // so the tests read activeInHierarchy to learn whether the player would see them.
    void build_dialog() {
        hub->respawnDialogue = object("respawnDialogue", false);
        hub->respawn_Button = object("respawn_Button");
        hub->respawn_Button->transform().SetParent(&hub->respawnDialogue->transform());
        hub->watchVideo_Button = object("watchVideo_Button");
        hub->watchVideo_Button->transform().SetParent(&hub->respawnDialogue->transform());
        hub->watch_video_text = text("watch_video_text");
        hub->loading_text = text("loading_text");
        hub->loading_text->transform().SetParent(&hub->watchVideo_Button->transform());
        hub->Current_Skid_Points = text("coins");
    }

    // Takes the race up to a running car. The template, start points and opponent have to be in
    // place before the first step, because the hub makes the player's car from them in the frames
    // that follow. A failed ASSERT in here leaves only this helper, not the test that called it.
    void race(int level) {
        make_hub(2, level);
        build_dialog();
        engine::BuildScope scope;
        engine::GameObject& model = engine::GameObject::CreateTemplate("car");
        model.set_tag("Player");
        CarController::Assemble(model, {});
        model.AddComponent<Lap_System>().isPlayer = true;
        hub->all_vehicles = {model};
        start = &object("start");
        start->transform().SetPositionAndRotation({10, 0, 20}, engine::Quaternion::Euler(0, 90, 0));
        hub->instantiate_point.assign(Game_Manager::career_levels, *start);
        engine::GameObject& holder = object("oppo_vehicles1");
        hub->oppo_vehicles1 = holder;
        opponent = &object("opponent");
        opponent->transform().SetParent(&holder.transform());
        opponent->transform().set_localPosition({-30, 0, 0});
        CarController::Assemble(*opponent, {}).isPlayer = false;
        process->step();
        ASSERT_TRUE(process->run_until([&] { return hub->player_car() != nullptr; }, 100));
        hub->Tap_ToContinue();
        // This is about 64 units from the start point at (10, 0, 20), so a reset that failed to
        // move the car could not pass the distance checks.
        hub->current_car->transform().set_position({-40, 0, 60});
        process->run_frames(3);
    }

    engine::Rigidbody& body(engine::GameObject& o) { return *o.GetComponent<engine::Rigidbody>(); }
    engine::Vector3 at() const { return hub->current_car->transform().position(); }
};

TEST_F(Respawn, TheRequestOffersTheDialogThatResetChanceNames) {
    struct Case {
        int reset_chance;
        Status status;
        bool dialog, respawn_button, video_button;
        const char* caption;
    };
    // A chance of 1 offers the respawn button and 0 offers the video button instead. With 2 no
    // dialog opens and the race fails at once, leaving the caption empty.
    for (const Case& c : {Case{1, Status::Game_Revive, true, true, false, "Respawn"},
                          Case{0, Status::Game_Revive, true, false, true, "Watch Video To Revive"},
                          Case{2, Status::Game_Failed, false, false, false, ""}}) {
        SCOPED_TRACE(c.reset_chance);
        make_hub(2, 3);
        build_dialog();
        process->step();
        hub->reset_chance = c.reset_chance;
        hub->respawn_vehicle();
        EXPECT_EQ(hub->current_Status, c.status);
        EXPECT_FALSE(hub->isRespawn);
        EXPECT_EQ(shown(hub->respawnDialogue), c.dialog);
        EXPECT_EQ(hub->respawn_Button->activeInHierarchy(), c.respawn_button);
        EXPECT_EQ(hub->watchVideo_Button->activeInHierarchy(), c.video_button);
        EXPECT_EQ(hub->watch_video_text->text, c.caption);
        EXPECT_EQ(shown(hub->gamePlayDialogue), false);
        process.relaunch();
    }
}

// A tap that lands in the frame of a verdict must not turn a finished race back into a running one.
TEST_F(Respawn, ARequestOutsidePlayLeavesTheVerdict) {
    make_hub(2, 3);
    build_dialog();
    process->step();
    for (Status status : {Status::Game_Complete, Status::Game_Failed, Status::Game_Pause}) {
        // No frame runs between setting the status and the request, so the hub has not yet acted
        // on the verdict. The refused request must also leave isRespawn true, or it would use up
        // the player's next one.
        hub->current_Status = status;
        hub->respawn_vehicle();
        EXPECT_EQ(hub->current_Status, status);
        EXPECT_TRUE(hub->isRespawn);
        EXPECT_FALSE(shown(hub->respawnDialogue));
    }
}

TEST_F(Respawn, TheResetPutsTheCarOnItsStartFreezesTheOpponentsAndEmptiesTheTotal) {
    race(3);
    Lap_System& laps = *hub->current_car->GetComponent<Lap_System>();
    // Lap, flag, positions and totals all get values that differ from their reset ones, so the
    // checks below can tell what is cleared from what is kept.
    laps.current_lap = 1;
    hub->flagCollected = 1;
    hub->winNumber = 1;
    Lap_System::statics.player_Position = 5;
    Lap_System::statics.opponent_Position = 3;
    hub->Totalskid_points = 900;
    hub->Totalskid_text->text = "900";
    hub->Current_Skid_Points->text = "900";
    Game_Manager::statics.skid_points = 40; // a chain waiting to be banked
    // The routine is left running on purpose: the reset must stop it as well as clear skid_points,
    // or the 40 points could reach the new total later.
    hub->StartCoroutine("skid_CountDelay");
    hub->respawn_vehicle();
    ASSERT_TRUE(shown(hub->respawnDialogue));

    hub->reset_all();
    EXPECT_EQ(hub->current_Status, Status::Game_Play);
    EXPECT_FALSE(shown(hub->respawnDialogue));
    EXPECT_TRUE(shown(hub->gamePlayDialogue));
    EXPECT_LT(engine::Vector3::Distance(at(), start->transform().position()), 0.01f);
    // Both bodies are held still at first, so neither car carries its old motion into the restart.
    EXPECT_TRUE(body(*hub->current_car).isKinematic());
    EXPECT_TRUE(body(*opponent).isKinematic());
    EXPECT_FALSE(opponent->GetComponent<CarController>()->engineRunning);
    EXPECT_EQ(hub->Totalskid_points, 0);
    EXPECT_EQ(hub->Totalskid_text->text, "");
    EXPECT_EQ(hub->Current_Skid_Points->text, "");
    EXPECT_EQ(Game_Manager::statics.skid_points, 0);
    EXPECT_EQ(hub->winNumber, 0);
    EXPECT_EQ(Lap_System::statics.player_Position, 0);
    EXPECT_EQ(Lap_System::statics.opponent_Position, 0);
    EXPECT_EQ(hub->reset_chance, 1);
    // The lap and the collected flag survive the reset, although the positions and the drift total
    // do not.
    EXPECT_EQ(laps.current_lap, 1);
    EXPECT_EQ(hub->flagCollected, 1);

    // The reset's frame is its first step: the car and the opponent move again on the 7th.
    process->run_frames(5);
    EXPECT_TRUE(body(*hub->current_car).isKinematic());
    process->step();
    EXPECT_FALSE(body(*hub->current_car).isKinematic());
    EXPECT_FALSE(body(*opponent).isKinematic());
    EXPECT_EQ(hub->player_car()->brakeInput, 0);
    // From the 7th step, 59 frames reach the 66th, where the opponent can move but its engine is
    // still off.
    process->run_frames(59);
    EXPECT_FALSE(opponent->GetComponent<CarController>()->engineRunning);
    process->step(); // the 67th
    EXPECT_TRUE(opponent->GetComponent<CarController>()->engineRunning);
    EXPECT_EQ(hub->Totalskid_points, 0); // the waiting chain was never banked
    // The tolerance is wider than the 0.01 used right after the reset, because the body has been
    // free for 60 frames and may settle a little.
    EXPECT_LT(engine::Vector3::Distance(at(), start->transform().position()), 1.0f);
}

TEST_F(Respawn, ANewRequestWaitsFiftyFramesAfterAReset) {
    race(3);
    hub->respawn_vehicle();
    hub->reset_all();
    // With the reset as step 1, 48 frames reach step 49, one short of the cooldown. The request
    // made there is ignored and play goes on.
    process->run_frames(48);
    hub->respawn_vehicle();
    EXPECT_EQ(hub->current_Status, Status::Game_Play);
    process->step(); // the cooldown's 50th step
    hub->respawn_vehicle();
    EXPECT_EQ(hub->current_Status, Status::Game_Revive);
}

TEST_F(Respawn, TheVideoButtonOnlyShowsItsLoadingTextAndTheDialogStays) {
    race(3);
    hub->reset_chance = 0;
    hub->respawn_vehicle();
    hub->watch_videoTo_Revice();
    // Each entry is a step number and the text expected there. The loop runs only the difference
    // between entries, so the first one, at step 1, is read with no frame run. The pairs 36 and
    // 37, and 49 and 50, pin the exact frame of each change.
    const std::vector<std::pair<int, const char*>> steps{{1, "Loading"},
                                                         {4, "Loading."},
                                                         {34, "Loading..."},
                                                         {36, "Loading..."},
                                                         {37, "Video Not Found!"},
                                                         {49, "Video Not Found!"},
                                                         {50, ""}};
    int step = 1;
    for (const auto& [at_step, text] : steps) {
        process->run_frames(at_step - step);
        step = at_step;
        EXPECT_EQ(hub->loading_text->text, text) << "step " << at_step;
    }
    // A request clears this flag, so finding it true shows that the routine has made a new request
    // possible, even though the dialog is still open.
    EXPECT_TRUE(hub->isRespawn);
    EXPECT_TRUE(shown(hub->respawnDialogue));
    EXPECT_EQ(hub->current_Status, Status::Game_Revive);
}

TEST_F(Respawn, AReviveLeavesTheCarWhereItStandsAndTheRaceCanStillBeWon) {
    // Level 0 asks for no flags and a drift target of 1500, so the 2000 points set next are enough
    // to win.
    race(0);
    hub->Totalskid_points = 2000;
    hub->respawn_vehicle();
    const engine::Vector3 where = at();
    hub->Revive_chance();
    EXPECT_EQ(hub->current_Status, Status::Game_Play);
    EXPECT_FALSE(shown(hub->respawnDialogue));
    EXPECT_TRUE(shown(hub->gamePlayDialogue));
    EXPECT_LT(engine::Vector3::Distance(at(), where), 0.01f);
    // Unlike a reset, a revive keeps the drift total. Had it been emptied, the check below could
    // not complete the race.
    EXPECT_EQ(hub->Totalskid_points, 2000);
    hub->Check_Target_Skid_Points();
    EXPECT_EQ(hub->current_Status, Status::Game_Complete);
}

} // namespace
