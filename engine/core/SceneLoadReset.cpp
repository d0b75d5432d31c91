/*
 * Keeps one list of reset functions: each constructor call adds to it, and run_all runs it.
 */
#include "engine/core/SceneLoadReset.h"

#include "engine/core/ResetList.h"

namespace engine {

namespace {
ResetList& registry() {
    static ResetList resets;
    return resets;
}
} // namespace

SceneLoadReset::SceneLoadReset(void (*reset)()) {
    registry().add(reset);
}

void SceneLoadReset::run_all() {
    registry().run_all();
}

} // namespace engine
