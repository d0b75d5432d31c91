#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {

namespace {
std::vector<void (*)()>& registry() {
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

StaticReset::StaticReset(void (*reset)()) {
    registry().push_back(reset);
}

void StaticReset::run_all() {
    for (auto reset : registry()) {
        reset();
    }
}

} // namespace engine
