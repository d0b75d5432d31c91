#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <string>
#include <string_view>

// The calls every menu screen makes into the ad layer and its own scene, each safe when its target is absent.
namespace menu {

// Switches a scene object; an absent one is skipped.
void set_active(const engine::Ref<engine::GameObject>& object, bool active);
// Sends an analytics event through the ad hub.
void log_event(const std::string& name);
// Adaptive banner at the bottom, standard banner top right, no medium rectangle.
void menu_plain_layout();
// Adaptive banner at the bottom, medium rectangle top right, no standard banner.
void menu_dialog_layout();
// Hides the first network's medium rectangle.
void hide_rect_banner();
// Asks for a rewarded video; the callback runs only when its reward is granted.
void show_rewarded(std::function<void()> callback, std::string_view offer = __builtin_FUNCTION());
// Shows the notice dialog of the scene.
void show_notice(const std::string& text);
// The back-navigation counters, which may run the ad-loading overlay.
void back_to_menu();
void back_to_vehicle();
void back_to_levels();

} // namespace menu
