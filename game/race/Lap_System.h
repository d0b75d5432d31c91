#pragma once

#include "engine/core/Engine.h"

#include <string_view>

namespace engine {
class Animator;
class Collider;
class Image;
class Text;
} // namespace engine

// On every car of a race: counts checkpoints and laps, shows the wrong-way sign and the finish line, picks up
// flags and hands each lap end to the hub's verdicts. One progress counter for the player and one shared by
// every opponent.
class Lap_System : public engine::Component {
public:
    struct Statics {
        bool playerTriggerWithBall = false;
        int player_Position = 0;
        int opponent_Position = 0;
        bool checkedtriger = false;
    };
    static engine::ProcessStatics<Statics> statics;

    // The scene objects it finds by name: the scenes build them under these names.
    static constexpr std::string_view wrong_way_name = "wrongway";
    static constexpr std::string_view finish_line_name = "finish";
    static constexpr std::string_view flag_counter_name = "Totalflagtext";

    bool isPlayer = false;
    int temp_Pos = 0;
    int current_lap = 0;
    engine::Ref<engine::GameObject> finish_line;
    engine::Ref<engine::GameObject> flag_particle;
    int endPointVal_k = 0;
    engine::Ref<engine::GameObject> wrongWayImage;
    engine::Ref<engine::Image> wrongWayImage_Comp;
    engine::Ref<engine::Animator> wrongWayAnim_Comp;
    engine::Ref<engine::Text> Totalflag_text;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void GetWrongWayImage();
    void Enable_WrongWayImageAnimation();
    void Disable_WrongWayImageAnimation();
    void find_FinishLine();
    void Enable_finishLine();
    engine::Routine disable_finish();

    static const engine::Operations<Lap_System> operations;

private:
    void player_checkpoint(int n);
    void opponent_checkpoint(int n);
    void player_lap_end();
    void pick_up_flag();
    engine::Routine flag_feedback();
    void show_wrong_way_for_a_while();
    void set_wrong_way(bool shown);
};
