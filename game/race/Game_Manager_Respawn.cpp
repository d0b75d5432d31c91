/*
 * Takes respawn requests during a race, shows the revive dialog, restarts the race in place and
 * brings a failed race back into play. Requests pass through the isRespawn flag, which
 * respawn_vehicle clears and the isRespawnDelay routine sets again. reset_all holds the player's
 * car and the opponents still by making their bodies kinematic, and separate frame-counting
 * routines release them later. The StopAllCoroutines calls here reach every routine of
 * Game_Manager, including the scoring and countdown ones, so what must go on afterwards has to be
 * started after them.
 */
#include "engine/media/AudioListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundsAll.h"
#include "game/race/Game_Manager.h"
#include "game/race/Lap_System.h"
#include "game/race/LevelIndex.h"
#include "platform/vehicle/CarController.h"

namespace {

// The reset's frame counters, single-precision like the rest of the race's counters.
constexpr float rig_step = 0.3f;
constexpr float rig_release = 2.0f;
constexpr float engine_step = 0.1f;
constexpr float engine_restart = 8.0f;
// Raised by 0.5 a frame, the counter stays below 25 for 49 waits, so isRespawn comes back on the
// 50th frame.
constexpr float cooldown_step = 0.5f;
constexpr float cooldown_end = 25.0f;

struct LoadingStep {
    int step;
    const char* text;
};
// A step without an entry keeps the text already shown, so the message set at step 37 stays until
// step 50 clears it.
constexpr LoadingStep loading_steps[] = {
    {1, "Loading"},    {4, "Loading."},    {7, "Loading.."},         {10, "Loading..."}, {13, "Loading"},
    {16, "Loading."},  {19, "Loading.."},  {22, "Loading..."},       {25, "Loading"},    {28, "Loading."},
    {31, "Loading.."}, {34, "Loading..."}, {37, "Video Not Found!"}, {50, ""},
};
constexpr int loading_last_step = 51;

// The frames a counter waits, raised by `step` each frame, before it reaches `end`; leaves it at or past
// `end`.
int frames_below(float& counter, float step, float end) {
    int frames = 0;
    // The raise comes before the test: from 0 by 0.3 towards 2.0, the values 0.3 to 1.8 count as
    // six frames and 2.1 ends the loop. The step must be positive, or the loop would not end.
    while ((counter += step) < end) {
        ++frames;
    }
    return frames;
}

engine::Rigidbody* body_of(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::Rigidbody>() : nullptr;
}

CarController* controller_of(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<CarController>() : nullptr;
}

} // namespace

// Only a race in play takes a request: a verdict given this frame must not be overwritten.
void Game_Manager::respawn_vehicle() {
    if (!isRespawn || current_Status != GameStatus::Game_Play) {
        return;
    }
    isRespawn = false;
    current_Status = GameStatus::Halt;
    // The value is read here but not used up: 1 offers the free respawn, 0 offers the video, and
    // anything else fails the race.
    if (reset_chance != 0 && reset_chance != 1) {
        Respawn_dialogue(false);
        return;
    }
    const bool free_respawn = reset_chance == 1;
    Respawn_dialogue(true);
    object_status(respawn_Button, free_respawn);
    object_status(watchVideo_Button, !free_respawn);
    if (watch_video_text) {
        watch_video_text->text = free_respawn ? "Respawn" : "Watch Video To Revive";
    }
}

void Game_Manager::Respawn_dialogue(bool status) {
    // This also ends a running isRespawnDelay, so a cleared isRespawn stays false until that
    // routine is started again.
    StopAllCoroutines();
    if (status) {
        current_Status = GameStatus::Game_Revive;
        object_status(gamePlayDialogue, false);
    } else {
        current_Status = GameStatus::Game_Failed;
        // Cleared before the dialog is hidden, since set_loading_text skips a text that is not
        // active in the hierarchy.
        set_loading_text(loading_text, "");
    }
    object_status(respawnDialogue, status);
}

void Game_Manager::reset_all() {
    engine::Time::set_timeScale(1);
    statics.isPause = false;
    // A pending bank left running would call total_skid_points and write a number into the total
    // text cleared below.
    StopCoroutine("skid_CountDelay");
    statics.skid_points = 0;
    winNumber = 0;
    // The race starts over in place: it can be won, and paid, again.
    reward_paid_ = false;
    win_taken_up_ = false;
    object_status(gamePlayDialogue, true);
    for (const ObjectRef* dialog : {&pauseDialogue, &completeDialogue, &failedDialogue, &respawnDialogue}) {
        object_status(*dialog, false);
    }
    object_status(map, true);
    reset_chance = 1;
    Lap_System::statics.player_Position = 0;
    Lap_System::statics.opponent_Position = 0;
    if (CarController* car = car_controller_S.get()) {
        car->currentGear = 0;
        car->handbrakeInput = 1;
        car->speed = 0;
        car->brakeInput = 1;
    }
    engine::Rigidbody* body = body_of(current_car.get());
    if (const engine::GameObject* start = race::at(instantiate_point, current_level, "instantiate_point");
        start != nullptr && current_car) {
        current_car->transform().set_localPosition(start->transform().localPosition());
        current_car->transform().set_localRotation(start->transform().localRotation());
    }
    // Kinematic keeps physics from moving the car off its start pose; delay_rig undoes this
    // together with the brakes set above.
    if (body != nullptr) {
        body->set_isKinematic(true);
    }
    for (int holder = 0; holder < 3; ++holder) {
        freeze_opponent(holder);
    }
    Totalskid_points = 0;
    for (const TextRef* shown : {&Current_Skid_Points, &Totalskid_text}) {
        if (*shown) {
            (*shown)->text.clear();
        }
    }
    StartCoroutine("delay_rig");
    StartCoroutine("isRespawnDelay");
    current_Status = GameStatus::Game_Play;
    // Lifts the constraints count_down may have left on the body. The car still stands, because it
    // stays kinematic until delay_rig has done its waits.
    if (body != nullptr) {
        body->set_constraints(engine::Freeze::None);
    }
}

// A holder that is a car itself, else the car it let go of at the start.
engine::GameObject* Game_Manager::opponent_car(int holder) const {
    // The holder must be 0 to 2: the same index picks the entry here, in released_opponents_ and
    // in the routine names of freeze_opponent.
    const ObjectRef* holders[] = {&oppo_vehicles1, &oppo_vehicles2, &oppo_vehicles3};
    const ObjectRef& h = *holders[holder];
    if (!h) {
        return nullptr;
    }
    if (h->GetComponent<CarController>() != nullptr) {
        return h.get();
    }
    return released_opponents_[static_cast<std::size_t>(holder)].get();
}

void Game_Manager::freeze_opponent(int holder) {
    engine::GameObject* car = opponent_car(holder);
    CarController* controller = controller_of(car);
    engine::Rigidbody* body = body_of(car);
    if (controller == nullptr || body == nullptr) {
        return;
    }
    // Paired with the same call at the end of release_opponent, which gives the engine back.
    controller->KillOrStartEngine();
    body->set_isKinematic(true);
    static constexpr const char* routines[] = {"delay_rigOpp1", "delay_rigOpp2", "delay_rigOpp3"};
    StartCoroutine(routines[holder]);
}

engine::Routine Game_Manager::delay_rig() {
    float counter = 0;
    for (int frame = frames_below(counter, rig_step, rig_release); frame > 0; --frame) {
        co_await engine::NextFrame{};
    }
    if (CarController* car = car_controller_S.get()) {
        car->brakeInput = 0;
        car->handbrakeInput = 0;
    }
    if (engine::Rigidbody* body = body_of(current_car.get())) {
        body->set_isKinematic(false);
    }
}

engine::Routine Game_Manager::delay_rigOpp1() {
    // StartCoroutine is given a bare name, so each holder has its own method to carry the index.
    // It hands on the shared coroutine without adding a wait.
    return release_opponent(0);
}

engine::Routine Game_Manager::delay_rigOpp2() {
    return release_opponent(1);
}

engine::Routine Game_Manager::delay_rigOpp3() {
    return release_opponent(2);
}

// The opponent moves again on the 7th frame and gets its engine back 60 frames later.
engine::Routine Game_Manager::release_opponent(int holder) {
    float counter = 0;
    for (int frame = frames_below(counter, rig_step, rig_release); frame > 0; --frame) {
        co_await engine::NextFrame{};
    }
    // The car is looked up again after each wait instead of keeping a pointer across frames.
    if (engine::Rigidbody* body = body_of(opponent_car(holder))) {
        body->set_isKinematic(false);
    }
    // The counter is not reset but carries on from about 2.1. Repeatedly adding 0.1 rounds in
    // single precision, which can decide whether the step near 8.0 still counts, so changing the
    // type or the start value may shift the wait by a frame.
    for (int frame = frames_below(counter, engine_step, engine_restart) + 1; frame > 0; --frame) {
        co_await engine::NextFrame{};
    }
    if (CarController* controller = controller_of(opponent_car(holder))) {
        controller->KillOrStartEngine();
    }
}

engine::Routine Game_Manager::isRespawnDelay() {
    float counter = 0;
    for (int frame = frames_below(counter, cooldown_step, cooldown_end); frame > 0; --frame) {
        co_await engine::NextFrame{};
    }
    isRespawn = true;
}

void Game_Manager::watch_videoTo_Revice() {
    // Stopping the earlier run first makes a second press restart the text instead of running two
    // loops side by side.
    StopAllCoroutines();
    set_loading_text(loading_text, "");
    StartCoroutine("loadingVideo_text");
    StartCoroutine("isRespawnDelay");
}

engine::Routine Game_Manager::loadingVideo_text() {
    for (int step = 1; step <= loading_last_step; ++step) {
        for (const LoadingStep& at : loading_steps) {
            if (at.step == step) {
                set_loading_text(loading_text, at.text);
            }
        }
        co_await engine::NextFrame{};
    }
    // isRespawnDelay, started together with this routine, needs 49 waits and this loop makes 51,
    // so isRespawn is already set when everything stops here. A loop shorter than that would cut
    // the cooldown off and leave the flag false.
    StopAllCoroutines();
}

void Game_Manager::set_loading_text(const TextRef& tex, std::string st) {
    if (tex && tex->gameObject().activeInHierarchy()) {
        tex->text = std::move(st);
    }
}

void Game_Manager::Revive_chance() {
    // respawn_vehicle cleared isRespawn, so a new cooldown has to run before another request is
    // accepted.
    StartCoroutine("isRespawnDelay");
    object_status(respawnDialogue, false);
    object_status(gamePlayDialogue, true);
    current_Status = GameStatus::Game_Play;
}

// Unlike Revive_chance, this starts no cooldown and leaves isRespawn as it is.
void Game_Manager::grant_revive_reward() {
    object_status(respawnDialogue, false);
    object_status(gamePlayDialogue, true);
    current_Status = GameStatus::Game_Play;
}

// What the failed dialog stopped comes back: time, sound and the minimap; a won race stays won.
void Game_Manager::revive_from_failed() {
    if (win_taken_up_) {
        return;
    }
    object_status(failedDialogue, false);
    object_status(losing_Cutscene, false);
    grant_revive_reward();
    object_status(map, true);
    engine::Time::set_timeScale(1);
    // Follows the saved sound setting instead of simply unpausing: 1 keeps the sound paused, as in
    // Awake_.
    engine::AudioListener::set_pause(engine::Prefs::GetInt(kSoundsKey) == 1);
}
