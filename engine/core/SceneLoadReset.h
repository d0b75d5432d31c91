#pragma once

#include "engine/core/ResetList.h"

namespace engine {

struct SceneLoad;

// Like StaticReset, but run at every scene load, after the old scene is gone and before the new one is built.
using SceneLoadReset = ResetList<SceneLoad>;

} // namespace engine
