#pragma once

#include "engine/core/Engine.h"
#include "mediation/common/SharedKeys.h"

#include <string_view>
#include <vector>

// Career progress: the highest open level index of each environment, 15 when all are done.
inline constexpr std::string_view kAllLevelsHillKey = "ALLLEVELSHILL";
inline constexpr std::string_view kAllLevelsSnowKey = "ALLLEVELSSNOW";
inline constexpr std::string_view kCarrerLvlNoKey = "carrer_lvl_no"; // the career level to play, 0 to 14
inline constexpr std::string_view kLevelNumberKey = "level_number";  // that level + 1

// The career level grid of the chosen environment.
class Level_ScreenSimple : public engine::Component {
public:
    struct Statics {
        engine::Ref<Level_ScreenSimple> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    static constexpr int level_count = 15;
    // Children of a level button.
    static constexpr int outline_child = 0;
    static constexpr int done_child = 1;
    static constexpr int current_child = 2;
    static constexpr int lock_child = 4; // its child 0 is the try-by-video button

    std::vector<engine::Ref<engine::GameObject>> allLevels;
    int clearedLevels = 0;
    int LevelIndex = 0;
    int leveltmpvalue = 0;
    engine::Ref<engine::GameObject> level_warning;
    engine::Ref<engine::GameObject> Select_Button;
    engine::Ref<engine::GameObject> SaveOutline;
    engine::Ref<engine::GameObject> store_Panel;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Load_Level(int n);
    void Level_Selected();
    void unlock_level_by_video(int n);
    void after_unlock_level();
    void loadnext();
    void Load_Level_FromVideo(int n);
    void close_level_warning();
    void Back_To_Store();
    void showadaptivead() {}
    void showarectangle() {}

    static const engine::Operations<Level_ScreenSimple> operations;

private:
    void lock_pass();
    void show_warning();
    void open_store();
};
