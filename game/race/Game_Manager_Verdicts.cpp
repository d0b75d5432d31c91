/*
 * Decides whether a race is won from drift points, flags and finishing order, and sets the ticks
 * and crosses that explain the result. Lap_System calls these checks at the finish trigger or at a
 * lap end, and it must settle winNumber first, since the checks read it. The remaining methods
 * roll snowballs on timers and switch the car's cameras.
 */
#include "game/camera/Camera_Manager.h"
#include "game/race/Game_Manager.h"

#include <iterator>

// The verdicts set the level state; the per-frame step takes it up. Once a win has been taken up, a later
// lap end or the finish trigger cannot turn it into a loss.

void Game_Manager::after_trigerchecklvl1_2() {
    if (win_taken_up_ || current_Level_Type != LevelType::SimpleDrift || !career()) {
        return;
    }
    // Reaching the target is not enough: in any state other than Game_Play, a paused race for one,
    // the result is a loss.
    const bool won = drift_target_reached() && current_Status == GameStatus::Game_Play;
    current_Status = won ? GameStatus::Game_Complete : GameStatus::Game_Failed;
}

void Game_Manager::Check_Target_Skid_Points() {
    if (win_taken_up_) {
        return;
    }
    if (!drift_target_reached() || current_Status != GameStatus::Game_Play) {
        // Points and place are judged apart, so a player who came first but drifted too little
        // sees a cross for drift and a tick for position.
        if (current_Level_Type == LevelType::Opponent_AndDrift) {
            object_status(drift_points_tick, false);
            object_status(drift_points_cross, true);
            if (winNumber == 1) {
                object_status(position_tick, true);
                object_status(position_cross, false);
            }
        }
        current_Status = GameStatus::Game_Failed;
        return;
    }
    // A win needs the exact flag count on the matching level, or one of the first levels, where
    // points alone are enough: classic 0 and 1, career 0 to 2, the same rows that have no flag
    // total in the suffix tables. If none applies, the status stays as it was and the race goes
    // on.
    const bool won = (current_level == level_index && flagCollected == require_flag) ||
                     (classic() && current_level <= 1) || (career() && current_level <= 2);
    if (won) {
        current_Status = GameStatus::Game_Complete;
    }
}

// Lap_System calls this when the player ends the last lap without taking first place, so it is a
// loss whatever the points. The drift tick shows only if the target was reached and winNumber is
// 2, the opponents' mark.
void Game_Manager::Check_Target_Skid_Points_Lap() {
    if (win_taken_up_) {
        return;
    }
    object_status(position_tick, false);
    object_status(position_cross, true);
    const bool drift_ok = drift_target_reached() && winNumber == 2;
    object_status(drift_points_tick, drift_ok);
    object_status(drift_points_cross, !drift_ok);
    current_Status = GameStatus::Game_Failed;
}

// Each pair gets opposite values, so exactly one mark of it is switched on. Position marks are
// left to the caller.
void Game_Manager::show_end_marks(bool drift_ok, bool flags_ok) {
    object_status(flag_tick, flags_ok);
    object_status(flag_cross, !flags_ok);
    object_status(drift_points_tick, drift_ok);
    object_status(drift_points_cross, !drift_ok);
}

// The argument says whether the player took first place on this lap. Position marks are set even
// if the level does not match, but then no verdict is given.
void Game_Manager::Check_Flag_Level(bool isComplete) {
    if (win_taken_up_) {
        return;
    }
    object_status(position_tick, isComplete);
    object_status(position_cross, !isComplete);
    if (current_level == level_index) {
        const bool drift_ok = drift_target_reached();
        // Extra flags are accepted here, so 4 collected with 3 required still passes.
        const bool flags_ok = flagCollected >= require_flag;
        // Drift is tested first. With 450 points of 500 and 3 flags of 3, the race is lost with a
        // tick for flags and a cross for drift.
        if (!drift_ok && flags_ok) {
            show_end_marks(false, true);
            current_Status = GameStatus::Game_Failed;
            engine::Debug::Log(
                "when total skid points is less than target skid points and flags are greater or "
                "equal to total in level fail");
        } else if (!drift_ok) {
            show_end_marks(false, false);
            current_Status = GameStatus::Game_Failed;
            engine::Debug::Log("when both conditions false");
        } else if (flags_ok && isComplete) {
            current_Status = GameStatus::Game_Complete;
            engine::Debug::Log("when complete boolean true");
        } else if (flags_ok) {
            show_end_marks(true, true);
            current_Status = GameStatus::Game_Failed;
            engine::Debug::Log("when both conditions false");
            engine::Debug::Log("when complete boolean false");
        } else {
            show_end_marks(true, false);
            current_Status = GameStatus::Game_Failed;
            engine::Debug::Log(
                "when total skid points is greater than target skid points and flags are less than "
                "total in level fail");
        }
    }
    engine::Debug::Log(" total skid points " + std::to_string(Totalskid_points) + " target skid points " +
                       std::to_string(target_Skid_Points));
}

// A missing ball or point skips that ball only; the routines keep their timing.
void Game_Manager::ball_at(const ObjectRef& point) {
    if (snowBallsLevel10 && point) {
        Instantiate(*snowBallsLevel10, point->transform().position(), point->transform().rotation());
    }
}

// Five balls down the first slope, 3, 8, 11, 16 and 19 s after the start.
engine::Routine Game_Manager::startSnowBallRoll() {
    co_await engine::WaitForSeconds{3};
    ball_at(position1Level10);
    engine::Debug::Log("after instantiating first ball in level 10");
    // These are gaps between balls, not times from the start: 3 + 5 gives 8, + 3 gives 11, and so
    // on.
    static constexpr float waits[] = {5, 3, 5, 3};
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        co_await engine::WaitForSeconds{waits[i]};
        ball_at(position1Level10);
    }
}

// A volley of seven balls, 0.1 s apart, when the player drives into a snowball trigger.
engine::Routine Game_Manager::startSnowBallRoll2() {
    co_await engine::WaitForSeconds{0.1f};
    ball_at(position2Level10);
    engine::Debug::Log("after instantiating first ball in level 10");
    // Pointers to members let each point be read when its ball is due, not when the volley starts.
    // position2Level10 has already been used above, so six points remain.
    static constexpr ObjectRef Game_Manager::*volley[] = {
        &Game_Manager::position3Level10, &Game_Manager::position4Level10, &Game_Manager::position5Level10,
        &Game_Manager::position6Level10, &Game_Manager::position7Level10, &Game_Manager::position8Level10};
    for (std::size_t i = 0; i < std::size(volley); ++i) {
        co_await engine::WaitForSeconds{0.1f};
        ball_at(this->*volley[i]);
    }
}

void Game_Manager::switch_Camera() {
    if (Camera_Manager* cameras = current_car ? current_car->GetComponent<Camera_Manager>() : nullptr) {
        cameras->switch_camera();
    }
}

void Game_Manager::switch_Camera_BeforeComplete() {
    Camera_Manager* cameras = current_car ? current_car->GetComponent<Camera_Manager>() : nullptr;
    const int count = cameras != nullptr ? static_cast<int>(cameras->player_Cameras.size()) : 0;
    // The draw starts at 1, so camera 0 is never picked. With one camera or none, or without a
    // car, the number is fixed at 1.
    Camera_Manager::statics.camera_NO = count > 1 ? engine::Random::Range(1, count) : 1;
    if (cameras != nullptr) {
        cameras->switch_camera();
    }
}
