#pragma once

#include "engine/core/Engine.h"

#include <initializer_list>
#include <vector>

namespace engine {
class PlayableDirector;
}

// A timeline on a gameplay cut-scene object: its controller does its start steps when it first runs and its
// end steps in the first frame after the director stopped, never inside the director's event.
class CutsceneTimeline : public engine::Component {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    engine::Ref<engine::PlayableDirector> director;
    Objects objectsToEnable_at_End;
    Objects Enemy_Cars;  // the cut-scene copies of the opponents, slots 0-2
    Objects Player_Cars; // the cut-scene copies of the store's cars
    engine::Ref<engine::GameObject> playerCar;
    bool directorEnded = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void start_steps() = 0;
    virtual void end_steps() = 0;

protected:
    void find_and_hide_player_car();
    void show_player_car();
    void show_selected_car(bool shown);
    void show_end_objects(bool shown);
    void hide_enemies();
    void show_enemies(std::initializer_list<int> slots);
    // The opponents a career level's cut-scenes show (none outside 0-14).
    static std::initializer_list<int> career_opponents(int level);
    static std::initializer_list<int> classic_opponents(int map);

private:
    std::uint64_t listener_ = 0;
    int stopped_frame_ = 0;
};
