#include "content/scenes/BuildSettings.h"
#include "content/scenes/SceneKit.h"
#include "engine/media/Camera.h"
#include "engine/ui/Slider.h"
#include "game/boot/Splash.h"
#include "game/store/SmoothCamera2D.h"
#include "game/store/lerpgarage.h"

namespace content {

// Where a career "next" lands once an environment is finished: the garage, whose car rolls in under the
// following camera while a short bar leads back to the main menu.
void build_Grage1() {
    engine::GameObject& car = make_object("GarageCar");
    car.transform().set_position({0.0f, 0.0f, -8.0f});
    car.AddComponent<lerpgarage>().finalposition = {0.0f, 0.0f, 0.0f};
    engine::GameObject& camera = make_object("Garage Camera");
    camera.transform().set_position({0.0f, 2.0f, -6.0f});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<SmoothCamera2D>().target = &car.transform();

    engine::GameObject& canvas = make_object("Canvas");
    engine::GameObject& panel = make_object("loading_panel", &canvas);
    engine::Slider& slider = make_object("slider", &panel).AddComponent<engine::Slider>();
    Splash& bar = panel.AddComponent<Splash>();
    bar.loadingSlider = &slider;
    bar.loading_Speed = 0.01f;
}

} // namespace content
