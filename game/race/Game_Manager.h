#pragma once

#include "engine/core/Engine.h"

#include <string>

// The gameplay hub of a race scene. Its statics outlive the scene: other screens and the loading bars read
// them.
class Game_Manager : public engine::Component {
public:
    enum class GameStatus {
        Game_Play = 0,
        Game_Pause = 1,
        Game_Failed = 2,
        Game_Complete = 3,
        Game_Revive = 4,
        Halt = 5
    };
    enum class LevelType { SimpleDrift = 0, Opponent_AndDrift = 1, flagCollection = 2 };

    static engine::Ref<Game_Manager> instance;
    static bool nextbool;
    static bool homebool;
    static bool winlose_ads;
    static bool isPause;
    static bool isLoadingADShow;
    static std::string next_level;
    static int score;
    static int skid_points;
    static bool double_reward;
    static bool Skip_this_level;

    engine::Ref<engine::GameObject> _MainCamera; // the level's main camera object
};
