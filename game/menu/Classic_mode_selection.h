#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kClassicModeKey = "ClassicMode"; // the chosen classic map, 0 to 5

// The preference key that holds 1 when classic map `map` is open.
std::string classic_unlock_key(int map);

// The classic map grid.
class Classic_mode_selection : public engine::Component {
public:
    struct Statics {
        engine::Ref<Classic_mode_selection> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    static constexpr int last_map = 5;

    std::vector<engine::Ref<engine::GameObject>> levels;  // child 0: outline, child 1: lock
    std::vector<engine::Ref<engine::GameObject>> add_btn; // unlock buttons by map; entries 1 to 5 used
    engine::Ref<engine::GameObject> warning;
    engine::Ref<engine::GameObject> Select_Button;
    engine::Ref<engine::GameObject> Button_OutLine;
    int IndexSave = 0;
    int new_node_index = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void new_mode(int i);
    void Mode_Selected();
    void watch_add_unlock(int i);
    void back_btn();
    void disable_warning();

    static const engine::Operations<Classic_mode_selection> operations;

private:
    void refresh();
    void show_unlock_button(int map);
};
