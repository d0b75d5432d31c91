/*
 * Fills a bar frame by frame while enabled, then loads the named level or the main menu.
 */
#include "game/boot/Splash.h"

#include "game/boot/SliderFill.h"
#include "mediation/common/SceneNames.h"

const engine::Operations<Splash> Splash::operations{
    {"_Update", &Splash::fill_bar},
};

void Splash::OnEnable() {
    StartCoroutine("_Update");
}

void Splash::OnDisable() {
    StopCoroutine("_Update");
}

engine::Routine Splash::fill_bar() {
    float value = 0.0f;
    // At the default speed of 0.001 this takes about 1080 frames, some 18 seconds at 60 frames per
    // second.
    while (!step_slider_bar(value, loading_Speed, loadingSlider)) {
        co_await engine::NextFrame{};
    }
    engine::SceneManager::LoadScene(isGameLevel ? level_name : std::string(scenes::MainMenu));
}
