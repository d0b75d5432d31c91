#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// The race HUD's level texts: the goal, the level number and the flags, by level of the mode played.
class Gameplay_UI : public engine::Component {
public:
    engine::Ref<engine::Text> Drift;
    engine::Ref<engine::Text> Level_no;
    engine::Ref<engine::Text> Flag;
    std::vector<std::string> drift;
    std::vector<std::string> flag;
    std::vector<std::string> Classic_drift;
    std::vector<std::string> classic_flag;
    std::vector<std::string> level_no;

    void Start() override;
};
