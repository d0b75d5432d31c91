#include "content/scenes/BuildSettings.h"
#include "content/scenes/SceneKit.h"

namespace content {

void build_MainMenu() {
    engine::GameObject& canvas = make_object("Canvas");
    make_loading_panel(canvas, "MainMenu");
}

} // namespace content
