#pragma once

#include "engine/core/ResetList.h"

namespace engine {

struct ProcessStart;

// Joins a reset to the registry that every new Process runs first. A class's statics use ProcessStatics,
// which joins it for them; this is left for what a group cannot hold, such as an atomic flag.
using StaticReset = ResetList<ProcessStart>;

} // namespace engine
