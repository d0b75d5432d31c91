#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

// The older browser of career levels, one at a time over the save store's level list. No screen places it.
class Level_Screen : public engine::Component {
public:
    engine::Ref<engine::Image> level_Image;
    std::vector<std::string> levels_Sprites;
    engine::Ref<engine::GameObject> locked_Image;
    engine::Ref<engine::GameObject> more_levels_text;
    engine::Ref<engine::GameObject> Previous_Btn;
    engine::Ref<engine::GameObject> Next_Btn;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> store_Panel;
    engine::Ref<engine::Text> level_Objective_Text;
    std::vector<std::string> Objective;

    void Start() override;

    void Set_Objectives();
    void get_unlocked_levels();
    void Next_Level();
    void Previous_Level();
    void Load_level();
    void hide_text();
    void Back_To_Store();

    static const engine::Operations<Level_Screen> operations;
};
