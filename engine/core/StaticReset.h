#pragma once

#include "engine/core/ResetList.h"

namespace engine {

struct ProcessStart;

// Joins a class's statics to the registry that every new Process runs first, e.g. in the class's .cpp:
//   static engine::StaticReset reset_statics{[] { Game_Manager::instance = {}; Game_Manager::isPause = false;
//   }};
using StaticReset = ResetList<ProcessStart>;

} // namespace engine
