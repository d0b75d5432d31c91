#include "app/GalleryTour.h"

#include "app/LevelRun.h"
#include "content/ContentData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFinder.h"
#include "game/boot/SceneNames.h"
#include "game/race/Game_Manager.h"
#include "platform/ads/AdPlatform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileButtons.h"
#include "platform/vehicle/WaypointsContainer.h"

namespace app {

namespace {

using driver::PlayerDriver;

bool shown(const char* path) {
    const engine::GameObject* object = engine::UIFinder::FindObject(path);
    return object != nullptr && object->activeInHierarchy();
}

bool scene_is(std::string_view name) {
    return engine::SceneManager::GetActiveScene().name() == name;
}

// The race's HUD is on screen and the player's car slides with a chain being counted.
// The car the player drives in the race on show, if any.
CarController* player_car() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    return hub != nullptr ? hub->player_car() : nullptr;
}

bool hud_on_screen() {
    const engine::GameObject* hud = engine::UIFinder::FindObject("Canvas/gamePlayDialogue");
    const engine::CanvasGroup* group = hud != nullptr ? hud->GetComponent<engine::CanvasGroup>() : nullptr;
    return hud != nullptr && hud->activeInHierarchy() && (group == nullptr || group->alpha() > 0.99f);
}

// The race's HUD is on screen and the player's car is under way.
bool racing_on_the_hud() {
    const CarController* car = player_car();
    return car != nullptr && car->speed > 40 && hud_on_screen();
}

// The race's HUD is on screen and the player's car slides with a chain being counted.
bool drifting_on_the_hud() {
    const CarController* car = player_car();
    const engine::GameObject* chain = engine::UIFinder::FindObject("Canvas/gamePlayDialogue/skid_text");
    const engine::Text* text = chain != nullptr ? chain->GetComponent<engine::Text>() : nullptr;
    return car != nullptr && car->driftingNow && hud_on_screen() && text != nullptr && !text->text.empty();
}

// The racing line of the level on show: its AI route.
std::vector<driver::Vec> route_of_active_level() {
    std::vector<driver::Vec> line;
    for (const platform::WaypointsContainer* route :
         engine::Object::FindObjectsOfType<platform::WaypointsContainer>()) {
        if (route->gameObject().activeInHierarchy() && route->count() > 1) {
            for (int i = 0; i < route->count(); ++i) {
                const engine::Vector3 p = route->world_position(i);
                line.push_back({p.x, p.z});
            }
            break;
        }
    }
    return line;
}

// The career level the race hub set up, whose track the driver knows best.
const content::Track* track_of_active_level() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    const auto& data = content::ContentData::embedded();
    if (hub == nullptr || !data || engine::SceneManager::GetActiveScene().name() != scenes::Classic_Mode) {
        return nullptr;
    }
    return data->track(content::track_name(true, hub->current_level));
}

// The narrowest road the tracks have, for a route read off the scene.
constexpr float kRoadWidth = 30;

std::vector<driver::Vec> flags_on_show() {
    std::vector<driver::Vec> out;
    for (const engine::GameObject* flag : engine::GameObject::FindGameObjectsWithTag("flag")) {
        const engine::Vector3 p = flag->transform().position();
        out.push_back({p.x, p.z});
    }
    return out;
}

} // namespace

GalleryTour::GalleryTour(std::filesystem::path dir, std::ostream& out)
    : dir_(std::move(dir)), out_(out), driver_(PlayerDriver::Style::Idle, 1) {
    const char* menu = "Canvas/Allmenuobjects/menu";
    steps_ = {
        {"privacy_notice.png", [] { return shown("privacy_panel"); }, {}, 1},
        {"main_menu.png",
         [menu] { return scene_is(scenes::MainMenu) && shown(menu); },
         {"Canvas/Allmenuobjects/menu/Play"}},
        {"mode_panel.png", [] { return shown("main_mode"); }, {"main_mode/Career", "main_mode/Select"}},
        {"environment_panel.png",
         [] { return shown("modeSelectionDialog"); },
         {"modeSelectionDialog/Mountains", "modeSelectionDialog/Select"}},
        {"level_grid.png",
         [] { return shown("level_selection"); },
         {"level_selection/Level0", "level_selection/Select"}},
        {"store.png",
         [] { return shown("Canvas/Allmenuobjects/Store_Panel"); },
         {"Canvas/Allmenuobjects/Store_Panel/Start"}},
        // first on grip: the HUD and the pause on the way, then the drift target is missed
        {nullptr,
         [] { return scene_is(scenes::Classic_Mode) && shown("objective_0/start"); },
         {"objective_0/start"}},
        {"race_hud.png", racing_on_the_hud, {"Canvas/gamePlayDialogue/pause"}, 60},
        {"pause.png",
         [] { return shown("Canvas/pauseDialogue") && platform::AdPlatform::current().showing() == nullptr; },
         {"Canvas/pauseDialogue/resume"}},
        {"failed_dialog.png",
         [] { return shown("Canvas/failedDialogue"); },
         {"Canvas/failedDialogue/restart"},
         60},
        // then drifting, to a win
        {nullptr,
         [] {
             return scene_is(scenes::Classic_Mode) &&
                    (shown("objective_0/start") || shown("Canvas/gamePlayDialogue"));
         },
         {"objective_0/start"},
         20,
         PlayerDriver::Style::Bot},
        {"race_hud_drift.png", drifting_on_the_hud, {}, 1, PlayerDriver::Style::Bot},
        {"complete_dialog.png",
         [] { return shown("Canvas/completeDialogue"); },
         {},
         150,
         PlayerDriver::Style::Bot},
    };
}

bool GalleryTour::tap(const char* path) {
    engine::Button* button = engine::UIFinder::FindButton(path);
    return button != nullptr && button->Click();
}

void GalleryTour::drive() {
    CarController* car = player_car();
    auto* controls = engine::Object::FindObjectOfType<MobileButtons>();
    if (car == nullptr || controls == nullptr || !scene_is(scenes::Classic_Mode)) {
        driven_ = nullptr;
        return;
    }
    const PlayerDriver::Style style = done() ? style_ : steps_[next_].driving;
    if (car != driven_ || style != style_) { // a new race or a new way to drive it
        driven_ = car;
        style_ = style;
        driver_ = PlayerDriver(style_, 7);
        const content::Track* track = track_of_active_level();
        if (track != nullptr) {
            set_up_driver(driver_, *track);
        } else {
            driver_.set_route(route_of_active_level(), true, kRoadWidth);
            driver_.set_targets(flags_on_show());
        }
    }
    driver_.step(*car, *controls);
}

void GalleryTour::look() {
    drive();
    if (done()) {
        return;
    }
    Step& step = steps_[next_];
    if (!captured_) {
        settled_ = step.showing() ? settled_ + 1 : 0;
        if (settled_ < step.settle_frames) {
            return;
        }
        captured_ = true;
        if (step.file != nullptr) {
            engine::ScreenCapture::CaptureScreenshot((dir_ / step.file).string(), 1);
            out_ << "[gallery] " << step.file << " at " << engine::Time::time() << " s\n";
        }
        return; // the capture shows this frame: taps wait for the next look
    }
    if (taps_done_ < step.taps.size()) {
        // a button no longer on screen needs no tap (a restart may skip the objective)
        const char* path = step.taps[taps_done_];
        if (tap(path) || !shown(path)) {
            ++taps_done_;
        }
        return;
    }
    ++next_;
    settled_ = 0;
    taps_done_ = 0;
    captured_ = false;
}

std::vector<std::string> GalleryTour::missing() const {
    std::vector<std::string> out;
    for (std::size_t i = next_; i < steps_.size(); ++i) {
        if (steps_[i].file != nullptr) {
            out.emplace_back(steps_[i].file);
        }
    }
    return out;
}

} // namespace app
