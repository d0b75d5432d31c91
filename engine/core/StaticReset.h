#pragma once

namespace engine {

// Joins a class's statics to the registry that every new Process runs first, e.g. in the class's .cpp:
//   static engine::StaticReset reset_statics{[] { Game_Manager::instance = {}; Game_Manager::isPause = false;
//   }};
class StaticReset {
public:
    explicit StaticReset(void (*reset)());
    static void run_all();
};

} // namespace engine
