#include "content/scenes/BuildSettings.h"
#include "content/scenes/SceneKit.h"
#include "engine/ui/Slider.h"
#include "game/boot/Splash.h"

namespace content {

// Where a career "next" lands once an environment is finished: a short garage bar back to the main menu.
void build_Grage1() {
    engine::GameObject& canvas = make_object("Canvas");
    engine::GameObject& panel = make_object("loading_panel", &canvas);
    engine::Slider& slider = make_object("slider", &panel).AddComponent<engine::Slider>();
    Splash& bar = panel.AddComponent<Splash>();
    bar.loadingSlider = &slider;
    bar.loading_Speed = 0.01f;
}

} // namespace content
