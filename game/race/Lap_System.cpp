/*
 * Turns trigger contacts of a car into race progress. OnTriggerEnter sorts each contact by tag:
 * numbered checkpoints go to the player's or the opponents' counter, flags are picked up, and the
 * remaining tags set shared marks. Reaching the hub's total_Positions ends a lap, which compares
 * the two counters, may claim winNumber on the hub and resets the counter that finished. The
 * counters live in statics shared by the cars, while current_lap belongs to one car. Awake clears
 * the state and Start reads the hub's totals, so both must run before the first checkpoint counts.
 */
#include "game/race/Lap_System.h"

#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/race/Game_Manager.h"
#include "platform/vehicle/CarController.h"

#include <charconv>

using Level = Game_Manager::LevelType;

engine::ProcessStatics<Lap_System::Statics> Lap_System::statics;

// The names given to Invoke and StartCoroutine in this class are keys here; a renamed method needs
// its key and those strings changed together.
const engine::Operations<Lap_System> Lap_System::operations{
    {"GetWrongWayImage", &Lap_System::GetWrongWayImage},
    {"Enable_WrongWayImageAnimation", &Lap_System::Enable_WrongWayImageAnimation},
    {"Disable_WrongWayImageAnimation", &Lap_System::Disable_WrongWayImageAnimation},
    {"find_FinishLine", &Lap_System::find_FinishLine},
    {"Enable_finishLine", &Lap_System::Enable_finishLine},
    {"disable_finish", &Lap_System::disable_finish},
    {"flag_feedback", &Lap_System::flag_feedback},
};

namespace {

// Fixed, and independent of total_Positions: with 12 positions the finish line would appear at
// checkpoint 10 and the lap would end at 12.
constexpr int finish_line_checkpoint = 10;
constexpr float wrong_way_seconds = 3;

// A checkpoint's number is its whole name in decimal; anything else is no checkpoint.
bool checkpoint_number(const std::string& name, int& n) {
    // The whole name must be consumed: "7" gives 7, while "7a" stops early and "lap7" does not
    // parse, so both are refused.
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, n);
    return ec == std::errc() && ptr == end && !name.empty();
}

} // namespace

void Lap_System::Awake() {
    statics.player_Position = 0;
    statics.opponent_Position = 0;
    temp_Pos = 0;
    current_lap = 0;
    statics.checkedtriger = false;
    // Only the player's car looks up the finish line, one second later; on other cars this lookup
    // never runs, hence the null tests wherever finish_line is used.
    if (isPlayer) {
        Invoke("find_FinishLine", 1);
    }
}

void Lap_System::Start() {
    statics.playerTriggerWithBall = false;
    if (Game_Manager::statics.instance) {
        // The backward tracker starts at the last checkpoint, the first one met when reversing
        // over the start.
        endPointVal_k = Game_Manager::statics.instance->total_Positions;
    }
    GetWrongWayImage();
}

void Lap_System::GetWrongWayImage() {
    wrongWayImage = engine::GameObject::Find(wrong_way_name);
    if (wrongWayImage) {
        wrongWayImage_Comp = wrongWayImage->GetComponent<engine::Image>();
        wrongWayAnim_Comp = wrongWayImage->GetComponent<engine::Animator>();
    } else {
        engine::Debug::Log("wrongWayImage Not Found!");
    }
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    // The flag counter is looked up in flag levels alone; elsewhere Totalflag_text is left as it
    // is and pick_up_flag skips the label if it is empty.
    if (hub != nullptr && hub->current_Level_Type == Level::flagCollection) {
        engine::GameObject* counter = engine::GameObject::Find(flag_counter_name);
        Totalflag_text = counter != nullptr ? counter->GetComponent<engine::Text>() : nullptr;
        engine::Debug::Log("check total flag text assigned or not");
    }
}

void Lap_System::set_wrong_way(bool shown) {
    if (!wrongWayImage) {
        return;
    }
    if (wrongWayImage_Comp) {
        wrongWayImage_Comp->set_enabled(shown);
    }
    if (wrongWayAnim_Comp) {
        wrongWayAnim_Comp->set_enabled(shown);
    }
}

void Lap_System::Enable_WrongWayImageAnimation() {
    set_wrong_way(true);
}

void Lap_System::Disable_WrongWayImageAnimation() {
    set_wrong_way(false);
}

void Lap_System::show_wrong_way_for_a_while() {
    Enable_WrongWayImageAnimation();
    Invoke("Disable_WrongWayImageAnimation", wrong_way_seconds);
}

void Lap_System::find_FinishLine() {
    finish_line = engine::GameObject::Find(finish_line_name);
    if (finish_line) {
        // The reference is stored before hiding, so Enable_finishLine can show the object again
        // without another search.
        finish_line->SetActive(false);
    }
}

void Lap_System::Enable_finishLine() {
    if (finish_line) {
        finish_line->SetActive(true);
    }
}

engine::Routine Lap_System::disable_finish() {
    co_await engine::WaitForSeconds{0.2f};
    // Tested after the wait, because the reference may have changed during those 0.2 seconds.
    if (finish_line) {
        finish_line->SetActive(false);
    }
}

void Lap_System::OnTriggerEnter(engine::Collider& other) {
    Game_Manager* hub = Game_Manager::statics.instance.get();
    // The checkpoint, lap and flag helpers dereference the hub without a test of their own, so
    // this return is what lets them do so.
    if (hub == nullptr) {
        return;
    }
    engine::GameObject& trigger = other.gameObject();
    if (trigger.CompareTag("finishfolvl1and2")) {
        // The latch is shared, so the hub hears of this trigger once for all cars until an Awake
        // clears it.
        if (!statics.checkedtriger) {
            statics.checkedtriger = true;
            hub->after_trigerchecklvl1_2();
        }
    }
    if (trigger.CompareTag("LapCollider")) {
        int n = 0;
        if (checkpoint_number(trigger.name(), n)) {
            temp_Pos = n;
            if (isPlayer) {
                player_checkpoint(n);
            } else {
                opponent_checkpoint(n);
            }
        }
        return;
    }
    // The tag on this car decides whether the flag is used up; isPlayer decides whether it is
    // counted.
    if (trigger.CompareTag("flag") && CompareTag("Player")) {
        if (isPlayer) {
            pick_up_flag();
        }
        trigger.set_tag("Untagged"); // taken: a second collider of this car must not count it again
        Destroy(trigger);
        return;
    }
    if (trigger.CompareTag("snowballsInstan") && CompareTag("Player")) {
        statics.playerTriggerWithBall = true;
    }
}

void Lap_System::player_checkpoint(int n) {
    Game_Manager& hub = *Game_Manager::statics.instance;
    const int p = statics.player_Position;
    const int last = hub.total_Positions;
    // Three cases, with the counter at 4: checkpoint 5 advances it, 3 steps it back to 3 and shows
    // the sign, and any other number up to the last goes to the second tracker. After a step back,
    // 4 must be crossed again before 5 counts.
    if (n == p + 1) {
        statics.player_Position = n;
        Disable_WrongWayImageAnimation();
        if (n == finish_line_checkpoint) {
            Enable_finishLine();
        }
        if (n == last) {
            player_lap_end();
        }
        return;
    }
    if (n == p - 1) {
        show_wrong_way_for_a_while();
        statics.player_Position = n;
        return;
    }
    if (n > last) {
        return;
    }
    // The second tracker follows a car that leaves the start backwards into the last checkpoints.
    const int k = endPointVal_k;
    // With 10 checkpoints and the counter at 0, reversing over 10 changes nothing, then 9 moves k
    // from 10 to 9 and shows the sign. Turning round and crossing 10 moves k back to 10 and hides
    // it.
    if (n == k - 1) {
        endPointVal_k = n;
        show_wrong_way_for_a_while();
    } else if (n == k + 1) {
        endPointVal_k = n;
        Disable_WrongWayImageAnimation();
    } else if (k == 1) {
        endPointVal_k = last;
    }
}

void Lap_System::player_lap_end() {
    Game_Manager& hub = *Game_Manager::statics.instance;
    if (finish_line) {
        finish_line->SetActive(false);
    }
    current_lap += 1;
    // Taken before the reset below, while player_Position still holds the last checkpoint; after
    // it the player would compare as 0.
    const bool ahead = statics.player_Position > statics.opponent_Position;
    if (hub.current_Level_Type == Level::flagCollection) {
        bool isComplete = false;
        // winNumber 0 means nobody has claimed the race yet; the player claims it with 1 and an
        // opponent with 2. Once it is claimed, later player laps in a flag level report isComplete
        // as false.
        if (ahead && hub.winNumber == 0) {
            hub.winNumber = 1;
            isComplete = true;
        }
        engine::Debug::Log("when flag collected mode is on in if condition");
        hub.Check_Flag_Level(isComplete);
    }
    if (hub.current_Level_Type == Level::Opponent_AndDrift && current_lap >= hub.total_Laps) {
        if (ahead && hub.winNumber == 0) {
            hub.winNumber = 1;
            hub.Check_Target_Skid_Points();
        } else {
            hub.Check_Target_Skid_Points_Lap();
        }
    }
    // Back to 0 so that checkpoint 1 is again the next one expected.
    statics.player_Position = 0;
    if (hub.current_Level_Type == Level::SimpleDrift && current_lap >= hub.total_Laps) {
        hub.Check_Target_Skid_Points();
    }
}

void Lap_System::opponent_checkpoint(int n) {
    Game_Manager& hub = *Game_Manager::statics.instance;
    // Opponents share this counter and never step back. When one car takes it from 4 to 5, a
    // second car crossing 5 is ignored, since 6 is now expected. The lap is credited to the car
    // that crosses the last checkpoint.
    if (n != statics.opponent_Position + 1) {
        return;
    }
    statics.opponent_Position = n;
    if (n != hub.total_Positions) {
        return;
    }
    current_lap += 1;
    const bool ahead = statics.opponent_Position > statics.player_Position;
    CarController* car = GetComponent<CarController>();
    if (hub.current_Level_Type == Level::flagCollection && ahead && hub.winNumber == 0) {
        hub.winNumber = 2;
    }
    if (hub.current_Level_Type == Level::Opponent_AndDrift && ahead && current_lap >= hub.total_Laps) {
        hub.winNumber = 2;
        if (car != nullptr) {
            car->KillOrStartEngine();
        }
    }
    statics.opponent_Position = 0;
    // Equality, unlike the >= above, makes this happen once per car, on the lap that reaches
    // total_Laps.
    if (hub.current_Level_Type == Level::SimpleDrift && current_lap == hub.total_Laps && car != nullptr) {
        car->KillOrStartEngine();
    }
}

void Lap_System::pick_up_flag() {
    Game_Manager& hub = *Game_Manager::statics.instance;
    if (hub.flag_sound && hub.flag_sound->isActiveAndEnabled()) {
        hub.flag_sound->Play();
    }
    if (flag_particle) {
        if (auto* particles = flag_particle->GetComponent<engine::ParticleSystem>()) {
            particles->Play();
        }
    }
    StartCoroutine("flag_feedback");
    hub.flagCollected += 1;
    engine::Debug::Log("Flags collected before text condition : " + std::to_string(hub.flagCollected));
    if (Totalflag_text) {
        Totalflag_text->text = std::to_string(hub.flagCollected);
        engine::Debug::Log("Flags collected : " + std::to_string(hub.flagCollected));
    }
}

engine::Routine Lap_System::flag_feedback() {
    engine::Debug::Log("false 1");
    Game_Manager::object_status(Game_Manager::statics.instance
                                    ? Game_Manager::statics.instance->flag_collection_anim
                                    : Game_Manager::ObjectRef{},
                                true);
    co_await engine::WaitForSeconds{2};
    // The hub is looked up again because it may have gone during the two-second wait.
    if (Game_Manager::statics.instance) {
        Game_Manager::object_status(Game_Manager::statics.instance->flag_collection_anim, false);
    }
    engine::Debug::Log("false 2");
}
