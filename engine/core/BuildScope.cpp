/*
 * Ties the current world's begin_build and end_build to this object's lifetime.
 */
#include "engine/core/BuildScope.h"

#include "engine/core/Process.h"

namespace engine {

BuildScope::BuildScope() {
    Process::current().world().begin_build();
}

BuildScope::~BuildScope() {
    Process::current().world().end_build();
}

} // namespace engine
