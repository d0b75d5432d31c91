#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// The classic map's own objects: which map is shown, the player's spawn point, the AI route and the
// objective.
class Classic_mode_Manager : public engine::Component {
public:
    struct Statics {
        engine::Ref<Classic_mode_Manager> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    Objects modes;
    engine::Ref<engine::GameObject> classic_Obj;
    engine::Ref<engine::Text> Obj_txt;
    engine::Ref<engine::GameObject> gameplay_canvas;
    std::vector<std::string> classic_Objective;
    Objects player_point;
    Objects Way_Point_Container;
    Objects way_Point;
    engine::Ref<engine::GameObject> current_way_point;
    int mode_no = 0;

    void Awake() override;
};
