/*
 * Holds one list of reset functions, which constructor calls fill and run_all runs through on
 * demand.
 */
#include "engine/core/StaticReset.h"

#include "engine/core/ResetList.h"

namespace engine {

namespace {
ResetList& registry() {
    static ResetList resets;
    return resets;
}
} // namespace

StaticReset::StaticReset(void (*reset)()) {
    registry().add(reset);
}

void StaticReset::run_all() {
    registry().run_all();
}

} // namespace engine
