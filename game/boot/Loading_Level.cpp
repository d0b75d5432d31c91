/*
 * Fills a bar one step per frame while the object is enabled, then routes by the flags that
 * Game_Manager holds. OnEnable starts the coroutine by its registered name "_Update" and OnDisable
 * stops it by the same name.
 */
#include "game/boot/Loading_Level.h"

#include "game/boot/SceneRouting.h"
#include "game/boot/SliderFill.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/race/Game_Manager.h"
#include "mediation/common/SceneNames.h"

engine::ProcessStatics<Loading_Level::Statics> Loading_Level::statics;

using engine::Prefs;
using engine::SceneManager;

const engine::Operations<Loading_Level> Loading_Level::operations{
    {"_Update", &Loading_Level::fill_bar},
};

namespace {
constexpr float kLaterSpeed = 0.1f;
constexpr int kAllLevelsDone = 15;
} // namespace

void Loading_Level::OnEnable() {
    StartCoroutine("_Update");
    // The first bar of the process keeps its own speed, about 108 frames at the default 0.01.
    // Later ones use 0.1 and need about 11.
    if (statics.isInterstitial) {
        statics.isInterstitial = false;
    } else {
        loading_Speed = kLaterSpeed;
    }
}

void Loading_Level::OnDisable() {
    StopCoroutine("_Update");
}

engine::Routine Loading_Level::fill_bar() {
    float value = 0.0f;
    while (!step_slider_bar(value, loading_Speed, loadingSlider)) {
        co_await engine::NextFrame{};
    }
    when_full();
}

void Loading_Level::when_full() {
    if (isTempLoading) {
        gameObject().SetActive(false);
        return;
    }
    // A home request wins over a next request. With neither set, the full bar loads nothing. Each
    // flag is cleared once served, so a later bar does not follow it again.
    if (Game_Manager::statics.homebool) {
        SceneManager::LoadScene(1);
        Game_Manager::statics.homebool = false;
    } else if (Game_Manager::statics.nextbool) {
        if (Prefs::GetInt(kAllLevelsSnowKey) == kAllLevelsDone ||
            Prefs::GetInt(kAllLevelsHillKey) == kAllLevelsDone) {
            SceneManager::LoadScene(scenes::Grage1);
        } else {
            load_scene_index_or_menu(SceneManager::GetActiveScene().buildIndex() + 1);
        }
        Game_Manager::statics.nextbool = false;
    }
}
