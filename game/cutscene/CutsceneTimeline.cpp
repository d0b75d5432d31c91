/*
 * Runs a cut-scene's start steps, listens for its director to stop, and runs the end steps from
 * Update on a later frame. The event handler only records a flag and the frame number. The other
 * methods are helpers for derived controllers, and they skip empty references so a scene may leave
 * slots unfilled.
 */
#include "game/cutscene/CutsceneTimeline.h"

#include "engine/media/PlayableDirector.h"
#include "game/race/LevelIndex.h"
#include "game/save/Data_Utility.h"

#include <array>

namespace {

// Indexed by level, each row listing slots of Enemy_Cars: level 5 shows slot 2, level 9 shows
// slots 1 and 2.
const std::array<std::initializer_list<int>, 15> career_rows{{
    {},
    {},
    {0},
    {0},
    {1},
    {2},
    {0, 1},
    {0, 1, 2},
    {0, 1, 2},
    {1, 2},
    {0, 1, 2},
    {0, 2},
    {0, 1, 2},
    {0},
    {0},
}};
const std::array<std::initializer_list<int>, 6> classic_rows{{{}, {0}, {0}, {1}, {2}, {0, 1}}};

} // namespace

void CutsceneTimeline::Start() {
    start_steps();
    if (director) {
        // The handler captures this object, so OnDestroy has to remove it before the director can
        // call into a dead component. A listener_ of 0 means none was added.
        listener_ = director->stopped.AddListener(this, [this](engine::PlayableDirector&) {
            directorEnded = true;
            stopped_frame_ = engine::Time::frameCount();
        });
    }
}

// A director updated before this component stops it in the same frame; the end step still waits a frame.
void CutsceneTimeline::Update() {
    if (directorEnded && engine::Time::frameCount() > stopped_frame_) {
        // Cleared before the call so one stop gives one set of end steps. A stop in frame 100 is
        // handled in frame 101 at the earliest.
        directorEnded = false;
        end_steps();
    }
}

void CutsceneTimeline::OnDestroy() {
    if (director && listener_ != 0) {
        director->stopped.RemoveListener(listener_);
    }
}

void CutsceneTimeline::find_and_hide_player_car() {
    // The reference is kept so show_player_car can bring back this same car.
    playerCar = engine::GameObject::FindWithTag("Player");
    if (playerCar) {
        playerCar->SetActive(false);
    }
}

void CutsceneTimeline::show_player_car() {
    if (playerCar) {
        playerCar->SetActive(true);
    }
}

void CutsceneTimeline::show_selected_car(bool shown) {
    if (engine::GameObject* car =
            race::at(Player_Cars, Data_Utility::statics.Current_Player, "Player_Cars")) {
        car->SetActive(shown);
    }
}

void CutsceneTimeline::show_end_objects(bool shown) {
    for (const auto& object : objectsToEnable_at_End) {
        if (object) {
            object->SetActive(shown);
        }
    }
}

void CutsceneTimeline::hide_enemies() {
    for (const auto& car : Enemy_Cars) {
        if (car) {
            car->SetActive(false);
        }
    }
}

void CutsceneTimeline::show_enemies(std::initializer_list<int> slots) {
    for (int slot : slots) {
        // A slot beyond the list is skipped, so a scene with fewer opponents still works. Negative
        // slots are not checked; the tables hold none.
        if (slot < static_cast<int>(Enemy_Cars.size()) && Enemy_Cars[static_cast<std::size_t>(slot)]) {
            Enemy_Cars[static_cast<std::size_t>(slot)]->SetActive(true);
        }
    }
}

// The returned list is a view of the static table, not a copy of its numbers. Level 15 falls
// outside the fifteen rows and gives an empty list.
std::initializer_list<int> CutsceneTimeline::career_opponents(int level) {
    return level >= 0 && level < static_cast<int>(career_rows.size())
               ? career_rows[static_cast<std::size_t>(level)]
               : std::initializer_list<int>{};
}

std::initializer_list<int> CutsceneTimeline::classic_opponents(int map) {
    return map >= 0 && map < static_cast<int>(classic_rows.size())
               ? classic_rows[static_cast<std::size_t>(map)]
               : std::initializer_list<int>{};
}
