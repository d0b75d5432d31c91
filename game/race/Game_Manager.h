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

    struct Statics {
        engine::Ref<Game_Manager> instance;
        bool nextbool = false;
        bool homebool = false;
        bool winlose_ads = false;
        bool isPause = false;
        bool isLoadingADShow = false;
        std::string next_level;
        int score = 0;
        int skid_points = 0;
        bool double_reward = false;
        bool Skip_this_level = false;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<engine::GameObject> _MainCamera; // the level's main camera object
};
