#pragma once

#include "engine/core/GameObject.h"

#include <functional>

class Menu_Manager;

namespace content {

// The menu's ad pacing: `loading_for_ads` (the menu's switched-off overlay object) becomes the ad-loading
// overlay, and the back-navigation counters and the two further pacing scripts go under `canvas`, all
// pointing at it. The overlay shows no interstitial while the menus' level try is pending.
void place_menu_ads(Menu_Manager& menu, engine::GameObject& canvas, engine::GameObject& loading_for_ads);

// The same with the pending level try read through `for_level_unlock`, for a scene without the menu.
void place_ad_pacing(engine::GameObject& canvas, engine::GameObject& loading_for_ads,
                     std::function<bool()> for_level_unlock);

} // namespace content
