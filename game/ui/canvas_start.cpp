/*
 * `Start` schedules `distroy_` by name, and that call destroys the whole object.
 */
#include "game/ui/canvas_start.h"

const engine::Operations<canvas_start> canvas_start::operations{
    {"distroy_", &canvas_start::distroy_},
};

void canvas_start::Start() {
    Invoke("distroy_", 0.5f);
}

void canvas_start::distroy_() {
    Destroy(gameObject());
}
