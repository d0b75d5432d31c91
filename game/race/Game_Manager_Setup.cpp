/*
 * Prepares a race from the saved mode and level, then carries it through the countdown to the
 * moment the cars drive. OnEnable calls Awake_ first, because the level chosen there selects the
 * map view, targets and level type. Start switches everything off, turns on what the career or
 * classic table lists, and queues the delayed steps: enable_car creates the player's car, and
 * find_player_car later picks up its controller and starts count_down. Tap_ToContinue ends the
 * hold, starts the engines and detaches the opponents from their holders, remembering them for
 * later resets.
 */
#include "engine/media/AudioListener.h"
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundsAll.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Classic_mode_Manager.h"
#include "game/race/Game_Manager.h"
#include "game/race/LevelIndex.h"
#include "game/save/Data_Utility.h"
#include "game/ui/controltouch.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileButtons.h"

#include <array>

using engine::Prefs;

namespace {

// One career level: the drift points to reach, the flags to collect and the indices into
// all_AI_Vehicle to switch on. An initializer_list does not own its elements; it works here
// because the rows are initialized in place inside a static table, so don't fill a row from a
// temporary list at run time.
struct CareerRow {
    int drift_target;
    int flags;
    std::initializer_list<int> ai_cars;
};

// The career's goals by level: type follows the index (0-1 drift, 2 opponents, 3+ flags).
const std::array<CareerRow, Game_Manager::career_levels> career_table{{
    {1500, 0, {}},
    {1800, 0, {}},
    {1200, 0, {0}},
    {1200, 1, {0}},
    {1600, 2, {1}},
    {2000, 3, {2}},
    {2000, 3, {0, 1}},
    {1500, 2, {0, 1, 2}},
    {2500, 4, {0, 1, 2}},
    {4000, 5, {1, 2}},
    {3000, 6, {0, 1, 2}},
    {2500, 5, {0, 2}},
    {2000, 4, {0, 1, 2}},
    {5500, 8, {0}},
    {5000, 8, {0}},
}};

// One classic map. The flags and AI cars are applied by apply_classic_table during Start, while
// top_speed and dim_light wait for count_down, when the player's car exists.
struct ClassicRow {
    int flags;
    std::initializer_list<int> ai_cars;
    float top_speed;
    bool dim_light;
};

// Indexed by the saved classic map. Map 3, for example, asks for one flag, switches on AI car 1,
// limits the player to 130 and dims the light to 0.7.
const std::array<ClassicRow, Game_Manager::classic_maps> classic_table{{
    {0, {}, 220, false},
    {0, {0}, 220, false},
    {5, {0}, 220, true},
    {1, {1}, 130, true},
    {5, {2}, 130, false},
    {6, {0, 1}, 130, false},
}};

// Guards the size_t casts at the table lookups. Comparing as int matters: an index of -1 compared
// with an unsigned size would turn into a huge number.
bool in_table(int index, std::size_t size) {
    return index >= 0 && index < static_cast<int>(size);
}

// The steering limits a drift upgrade buys: min, max degrees.
struct SteerLimits {
    float min_angle;
    float max_angle;
};
// Upgrade 0 pins both limits to 10, while 1 and 2 share 35 and 40. For an index outside the table,
// apply_drift_upgrade leaves the car's own limits alone.
constexpr std::array<SteerLimits, 3> drift_upgrades{{{10, 10}, {35, 40}, {35, 40}}};

// Copies the world position and rotation. When either side is missing the object stays where it
// is, so callers can pass a lookup result without checking it.
void take_pose(const Game_Manager::ObjectRef& object, const engine::GameObject* pose) {
    if (object && pose != nullptr) {
        object->transform().SetPositionAndRotation(pose->transform().position(),
                                                   pose->transform().rotation());
    }
}

void move_holder(const Game_Manager::ObjectRef& holder, const engine::GameObject* point) {
    take_pose(holder, point);
}

// Finds a car only while it is still parented to its holder, so it has to be used before
// Tap_ToContinue detaches the opponents.
CarController* first_child_car(const Game_Manager::ObjectRef& holder) {
    if (!holder || holder->transform().childCount() == 0) {
        return nullptr;
    }
    return holder->transform().GetChild(0)->gameObject().GetComponent<CarController>();
}

void start_car_engine(CarController& car) {
    car.KillOrStartEngine();
    // Set after the call, so the flag ends up true whatever the call left in it.
    car.engineRunning = true;
}

} // namespace

void Game_Manager::OnEnable() {
    Menu_Manager::statics.iscomefromWin = false;
    statics.instance = this;
    engine::Device::set_sleepTimeout(-1);
    statics.skid_points = 0;
    combo_Multiply_Value = 0;
    winNumber = 0;
    flagCollected = 0;
    statics.winlose_ads = false;
    // Must come before the lookups below, which all depend on the current_level it loads.
    Awake_();
    object_status(flag_collection_anim, false);

    const bool in_career = career();
    if (in_career || classic()) {
        // Career levels share one map camera pose, while each classic map has its own.
        const int pose = in_career ? career_map_pose : current_level;
        if (const engine::GameObject* at = race::at(map_pos, pose, "map_pos"); at != nullptr && map_Camera) {
            take_pose(map_Camera, at);
        }
        if (const int* size = race::at(camera_size, pose, "camera_size"); size != nullptr && map_Camera) {
            if (auto* camera = map_Camera->GetComponent<engine::Camera>()) {
                camera->orthographicSize = static_cast<float>(*size);
            }
        }
        // These are the levels whose table rows ask for no flags: career 0 to 2 and classic 0 to
        // 1.
        if (current_level <= (in_career ? 2 : 1)) {
            object_status(flag_text, false);
        }
        const auto& positions = in_career ? total_pos : Classic_lap_total_Pos;
        const auto& targets = in_career ? target_skid_point : classic_skid_point;
        // A failed lookup leaves the previous value in place. For career levels in the table,
        // setTargetSkidPoints later replaces the skid target read here.
        if (const int* t = race::at(positions, current_level, "total_pos")) {
            total_Positions = *t;
        }
        if (const int* t = race::at(targets, current_level, "target_skid_point")) {
            target_Skid_Points = *t;
        }
        // The opponent level sits directly before the first flag level. In career, index 2 is
        // opponents with drift and 0 and 1 are plain drift; in classic, index 1 is opponents with
        // drift and 0 is plain drift.
        const int first_flag_level = in_career ? 3 : 2;
        current_Level_Type = current_level >= first_flag_level       ? LevelType::flagCollection
                             : current_level == first_flag_level - 1 ? LevelType::Opponent_AndDrift
                                                                     : LevelType::SimpleDrift;
    }
}

// NOLINTNEXTLINE(bugprone-virtual-near-miss)
void Game_Manager::Awake_() {
    // Mode 2 loads a career level and counts as in play at once; mode 1 loads a classic map and
    // leaves the status alone until Tap_ToContinue. With another mode current_level keeps its
    // earlier value.
    const int mode = Prefs::GetInt(kModeIndexKey);
    if (mode == 2) {
        current_level = Prefs::GetInt(kCarrerLvlNoKey);
        current_Status = GameStatus::Game_Play;
        opponent_point_Carrer();
    } else if (mode == 1) {
        engine::Debug::Log("if entered");
        current_level = Prefs::GetInt(kClassicModeKey);
        opponent_point_Classic();
    }
    engine::AudioListener::set_pause(Prefs::GetInt(kSoundsKey) == 1);
    engine::AudioListener::set_volume(Prefs::GetFloat(kVolumeKey));
    Invoke("set_control", 0.75f);
}

void Game_Manager::opponent_point_Carrer() {
    // All three holders receive the same pose, the one belonging to this level.
    const engine::GameObject* point = race::at(instantiateOpp_point, current_level, "instantiateOpp_point");
    for (const ObjectRef* holder : {&oppo_vehicles1, &oppo_vehicles2, &oppo_vehicles3}) {
        move_holder(*holder, point);
    }
}

void Game_Manager::opponent_point_Classic() {
    const engine::GameObject* point = race::at(AI_point, Prefs::GetInt(kClassicModeKey), "AI_point");
    for (const ObjectRef* holder : {&oppo_vehicles1, &oppo_vehicles2, &oppo_vehicles3}) {
        move_holder(*holder, point);
    }
}

// Only switches cars on, so it relies on the caller having switched all of them off before.
void Game_Manager::show_ai_cars(std::initializer_list<int> cars) {
    for (int car : cars) {
        if (engine::GameObject* ai = race::at(all_AI_Vehicle, car, "all_AI_Vehicle")) {
            ai->SetActive(true);
        }
    }
}

void Game_Manager::Start() {
    Prefs::SetInt(kFromNextKey, 0);
    engine::Device::set_multiTouchEnabled(true);
    if (mapimage) {
        mapimage->texture = renederer_texture;
    }
    statics.double_reward = false;
    statics.Skip_this_level = false;
    statics.nextbool = false;
    statics.homebool = false;

    // Enables the component, not the car: the loop below deactivates the object, and the component
    // is ready if the level's row turns car 0 on again.
    if (!all_AI_Vehicle.empty() && all_AI_Vehicle[0]) {
        if (auto* ai = all_AI_Vehicle[0]->GetComponent<AICarController>()) {
            ai->set_enabled(true);
        }
    }
    // Everything goes off before the tables are applied, so cars and levels left active in the
    // scene don't join the race.
    for (const ObjectRef& ai : all_AI_Vehicle) {
        object_status(ai, false);
    }
    object_status(BG_Audio, false);
    for (const ObjectRef& level : All_Level) {
        object_status(level, false);
    }
    if (career()) {
        apply_career_table();
        show_environment();
        place_cutscenes();
    } else if (classic()) {
        apply_classic_table();
        place_cutscenes();
    }
    send_start_event();

    race_dialog_layout();
    engine::Time::set_timeScale(1);
    statics.isPause = false;
    statics.isLoadingADShow = false;
    statics.next_level.clear();
    object_status(pauseDialogue, false);
    object_status(completeDialogue, false);
    object_status(failedDialogue, false);
    // The order of the delays matters: enable_car creates current_car at 0.1, and find_player_car
    // reads its controller at 0.22. Run the other way round, the controller would be looked up
    // before this car exists.
    Invoke("enable_car", 0.1f);
    Invoke("objpanell", 0.1f);
    Invoke("find_player_car", 0.22f);
    if (career()) {
        setTargetSkidPoints();
    }
}

void Game_Manager::apply_career_table() {
    // Done before the range check, so a level object beyond the table can still be shown, though
    // without flags or AI cars from a row.
    if (engine::GameObject* level = race::at(All_Level, current_level, "All_Level")) {
        level->SetActive(true);
    }
    if (!in_table(current_level, career_table.size())) {
        return;
    }
    const CareerRow& row = career_table[static_cast<std::size_t>(current_level)];
    require_flag = row.flags;
    show_ai_cars(row.ai_cars);
    // Indices count from zero, so these are the tenth and fifteenth levels. Tap_ToContinue starts
    // the rolling for index 9.
    if (current_level == 9 || current_level == 14) {
        object_status(All_Snow_Balls, true);
    }
}

void Game_Manager::apply_classic_table() {
    for (const ObjectRef& ai : all_AI_Vehicle) {
        object_status(ai, false);
    }
    // Read from the same key Awake_ used for current_level, so both name the same map. An index
    // outside the table leaves level_index and require_flag unchanged.
    const int map = Prefs::GetInt(kClassicModeKey);
    if (!in_table(map, classic_table.size())) {
        return;
    }
    level_index = map;
    require_flag = classic_table[static_cast<std::size_t>(map)].flags;
    show_ai_cars(classic_table[static_cast<std::size_t>(map)].ai_cars);
}

void Game_Manager::show_environment() {
    // Selection 2 shows snow and 1 shows forest, each hiding the other; any other value leaves
    // both as they were.
    const int environment = Menu_Manager::statics.modeSelectionInt;
    if (environment == 2) {
        object_status(snow_env, true);
        object_status(forest_env, false);
    } else if (environment == 1) {
        object_status(forest_env, true);
        object_status(snow_env, false);
    }
}

void Game_Manager::place_cutscenes() {
    // Career levels share one pose per kind of cutscene, and every winning cutscene gets it.
    // Classic maps look up their own poses and place just the first winning cutscene, hence the
    // check for an empty list.
    if (career()) {
        take_pose(losing_Cutscene, lose_Pos.get());
        for (const ObjectRef& win : Winning_Cutscene) {
            take_pose(win, Win_Pos.get());
        }
        take_pose(Start_cutscene, Start_Pos.get());
        return;
    }
    const int map = Prefs::GetInt(kClassicModeKey);
    take_pose(losing_Cutscene, race::at(Losing_Cut_Pos, map, "Losing_Cut_Pos"));
    if (!Winning_Cutscene.empty()) {
        take_pose(Winning_Cutscene[0], race::at(Wining_Cut_Pos, map, "Wining_Cut_Pos"));
    }
    take_pose(Start_cutscene, race::at(Starting_Cut_Pos, map, "Starting_Cut_Pos"));
}

void Game_Manager::send_start_event() {
    if (career()) {
        // The environment picks the event name; a career race with a selection other than 1 or 2
        // sends no event.
        const int environment = Menu_Manager::statics.modeSelectionInt;
        const std::string level = std::to_string(Prefs::GetInt(kLevelNumberKey));
        if (environment == 1) {
            log_event("drift_mode1_lvl" + level + "_start");
        } else if (environment == 2) {
            log_event("drif_mode2_lvl" + level + "_start");
        }
    } else if (classic()) {
        log_event("drift_new_mode_lvl" + std::to_string(Prefs::GetInt(kClassicModeKey)) + "_start");
    }
}

void Game_Manager::setTargetSkidPoints() {
    if (!in_table(current_level, career_table.size())) {
        return;
    }
    // Overrides the target OnEnable read from the scene's list. Outside the table the method
    // returns early and that earlier value stands.
    target_Skid_Points = career_table[static_cast<std::size_t>(current_level)].drift_target;
    level_index = current_level;
}

void Game_Manager::set_control() {
    statics.winlose_ads = false;
    if (MobileButtons::statics.instance) {
        MobileButtons::statics.instance->ChangeController(Prefs::GetInt(kControlKey));
    }
    // Drops a call still waiting from Awake_, so the controls aren't set a second time when this
    // is run early.
    CancelInvoke("set_control");
}

void Game_Manager::enable_car() {
    const int car = Data_Utility::statics.Current_Player;
    engine::Debug::Log("current player" + std::to_string(car));
    // Stays null when no spawn point is found; then no car is created and current_car keeps its
    // value, but the selection event below is still sent.
    const engine::GameObject* spawn = nullptr;
    if (career()) {
        spawn = race::at(instantiate_point, current_level, "instantiate_point");
    } else if (classic() && Classic_mode_Manager::statics.instance) {
        spawn = race::at(Classic_mode_Manager::statics.instance->player_point, Prefs::GetInt(kClassicModeKey),
                         "player_point");
    }
    const engine::GameObject* model = race::at(all_vehicles, car, "all_vehicles");
    if (spawn != nullptr && model != nullptr) {
        current_car = Instantiate(*model, spawn->transform().position(), spawn->transform().rotation());
    }
    // The event counts cars from one: index 0 is logged as drift_car1_selected.
    log_event("drift_car" + std::to_string(car + 1) + "_selected");
}

void Game_Manager::objpanell() {
    if (career()) {
        object_status(
            ObjectRef(race::at(game_Objective_obj, Prefs::GetInt(kCarrerLvlNoKey), "game_Objective_obj")),
            true);
    } else if (classic() && Classic_mode_Manager::statics.instance) {
        Classic_mode_Manager& classic_map = *Classic_mode_Manager::statics.instance;
        object_status(classic_map.classic_Obj, true);
        // The text is chosen by the classic manager's own mode_no, not by the saved map index, and
        // is range-checked because the list's length is independent of it.
        const int map = classic_map.mode_no;
        if (classic_map.Obj_txt && in_table(map, classic_map.classic_Objective.size())) {
            classic_map.Obj_txt->text = classic_map.classic_Objective[static_cast<std::size_t>(map)];
        }
    }
}

void Game_Manager::find_player_car() {
    object_status(current_car, true);
    // Without a car the controller becomes null and the setup below is skipped, but the countdown
    // still starts; count_down makes its own null checks.
    car_controller_S = current_car ? current_car->GetComponent<CarController>() : nullptr;
    StartCoroutine("count_down");
    if (CarController* car = car_controller_S.get()) {
        car->tractionHelper = true;
        car->ESP = true;
        car->ABS = true;
        car->TCS = true;
        apply_drift_upgrade();
    }
}

void Game_Manager::apply_drift_upgrade() {
    const int upgrade = Data_Utility::statics.PlayerCurrentDrift;
    if (!in_table(upgrade, drift_upgrades.size())) {
        return;
    }
    // The controller is used without a check here, so call this only once car_controller_S is
    // known to be set, as find_player_car does.
    car_controller_S->min_SteerAngle = drift_upgrades[static_cast<std::size_t>(upgrade)].min_angle;
    car_controller_S->max_SteerAngle = drift_upgrades[static_cast<std::size_t>(upgrade)].max_angle;
}

// Holds the car still from about 17 frames after it appears until the countdown ends.
engine::Routine Game_Manager::count_down() {
    // The counter starts one step in: 0.6 to 9.6 gives sixteen waits, and 10.2 ends the loop.
    float counter = 0.6f;
    while (counter < 10.0f) {
        co_await engine::NextFrame{};
        counter += 0.6f;
    }
    // Fetched after the waits, so it belongs to whatever current_car is by then; selectnewcar can
    // replace it in between.
    engine::Rigidbody* body = current_car ? current_car->GetComponent<engine::Rigidbody>() : nullptr;
    if (career()) {
        if (body != nullptr) {
            body->set_constraints(engine::Freeze::All);
        }
    } else if (classic()) {
        if (body != nullptr) {
            // Classic maps lock movement along Z only, while career levels lock the body
            // completely.
            body->set_constraints(engine::Freeze::PositionZ);
        }
        const int map = current_level;
        if (CarController* car = car_controller_S.get();
            car != nullptr && in_table(map, classic_table.size())) {
            car->maxspeed = classic_table[static_cast<std::size_t>(map)].top_speed;
        }
        if (in_table(map, classic_table.size()) && classic_table[static_cast<std::size_t>(map)].dim_light &&
            dir_light) {
            if (auto* light = dir_light->GetComponent<engine::Light>()) {
                light->intensity = 0.7f;
            }
        }
    }
}

void Game_Manager::game_start_scene() {
    // Takes down the objective panel that objpanell put up, before the start cutscene is shown.
    object_status(ObjectRef(race::at(game_Objective_obj, current_level, "game_Objective_obj")), false);
    object_status(Start_cutscene, true);
    if (classic() && Classic_mode_Manager::statics.instance) {
        Classic_mode_Manager& classic_map = *Classic_mode_Manager::statics.instance;
        object_status(classic_map.classic_Obj, false);
        if (classic_map.gameplay_canvas) {
            if (auto* group = classic_map.gameplay_canvas->GetComponent<engine::CanvasGroup>()) {
                // Full alpha alone would only make the canvas visible; interactable is what lets
                // its controls respond.
                group->set_alpha(1);
                group->interactable = true;
            }
        }
    }
    race_driving_layout();
}

void Game_Manager::Tap_ToContinue() {
    // A tap before the countdown routine finishes would otherwise be undone: the routine would
    // freeze the body again after the constraints are cleared below.
    StopCoroutine("count_down");
    object_status(gamePlayDialogue, true);
    if (current_car) {
        if (auto* body = current_car->GetComponent<engine::Rigidbody>()) {
            body->set_constraints(engine::Freeze::None);
        }
    }
    current_Status = GameStatus::Game_Play;
    engine::Time::set_timeScale(1);
    // Has to run before the opponents are detached, since Start_engine finds each car as the first
    // child of its holder.
    Start_engine();
    const ObjectRef* holders[] = {&oppo_vehicles1, &oppo_vehicles2, &oppo_vehicles3};
    for (std::size_t i = 0; i < std::size(holders); ++i) {
        const ObjectRef& holder = *holders[i];
        if (holder && holder->transform().childCount() > 0) {
            engine::Transform* car = holder->transform().GetChild(0);
            // Remembered before the parent link is cut, because opponent_car can't find the car
            // through its holder afterwards. A holder already emptied is skipped and its
            // remembered car stays.
            released_opponents_[i] = car->gameObject();
            car->SetParent(nullptr);
        }
    }
    if (current_level == 9) {
        engine::Debug::Log("when level 10 clicked...");
        StartCoroutine("startSnowBallRoll");
    }
    object_status(BG_Audio, true);
}

void Game_Manager::Start_engine() {
    current_Status = GameStatus::Game_Play;
    if (CarController* car = car_controller_S.get()) {
        start_car_engine(*car);
    }
    // Serves only the log line: it is true just for oppo_vehicles1 and drops after that pass even
    // when the holder is missing.
    bool first = true;
    for (const ObjectRef* holder : {&oppo_vehicles1, &oppo_vehicles2, &oppo_vehicles3}) {
        if (*holder) {
            if (first) {
                engine::Debug::Log("opponent one in level 3");
            }
            if (CarController* car = first_child_car(*holder)) {
                start_car_engine(*car);
            }
        }
        first = false;
    }
}

void Game_Manager::selectnewcar(engine::GameObject& ob) {
    // Replaces the car alone. car_controller_S still refers to the earlier car's controller until
    // find_player_car runs again.
    current_car = ob;
}

void Game_Manager::level_Objectives() {
    // Empties the objective text, and only for career levels: the level must be below
    // career_levels even when the list holds more entries.
    if (engine::Text* text = race::at(Game_Objective_Text, current_level, "Game_Objective_Text");
        text != nullptr && current_level < career_levels) {
        text->text.clear();
    }
}
