#include "content/scenes/BuildSettings.h"
#include "content/scenes/SceneKit.h"

namespace content {

namespace {
// The race fills these scenes; for now they hold the loading panel that the race's home and next use.
void build_gameplay(const char* name) {
    engine::GameObject& canvas = make_object("Canvas");
    make_loading_panel(canvas, name);
}
} // namespace

void build_Classic_Mode() {
    build_gameplay("Classic_Mode");
}

void build_New_Mode() {
    build_gameplay("New_Mode");
}

void build_Level1() {
    build_gameplay("Level1");
}

} // namespace content
