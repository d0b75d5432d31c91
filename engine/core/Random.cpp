/*
 * Forwards every draw to the current Process's source, so all callers advance one shared sequence;
 * without a Process it aborts.
 */
#include "engine/core/Random.h"

#include "engine/core/Process.h"

namespace engine {

float Random::value() {
    return Process::current().random().value();
}
int Random::Range(int min, int max) {
    return Process::current().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return Process::current().random().Range(min, max);
}

} // namespace engine
