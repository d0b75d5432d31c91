#include "engine/core/SceneLoadReset.h"

#include <vector>

namespace engine {

namespace {
std::vector<void (*)()>& registry() {
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

SceneLoadReset::SceneLoadReset(void (*reset)()) {
    registry().push_back(reset);
}

void SceneLoadReset::run_all() {
    for (auto reset : registry()) {
        reset();
    }
}

} // namespace engine
