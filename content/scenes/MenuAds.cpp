/*
 * Turns an existing object into the ad-loading overlay and puts three pacing scripts on one new
 * object under the canvas. The menu entry point only supplies the level-try check and forwards to
 * the general one, so both scenes get the same wiring. The overlay is fitted out first, then each
 * script is pointed at that same object.
 */
#include "content/scenes/MenuAds.h"

#include "content/scenes/SceneKit.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundsAll.h"
#include "game/ui/loadingads.h"
#include "mediation/pacing/Loading_for_ads.h"
#include "mediation/pacing/backadscript.h"
#include "mediation/pacing/bexorads.h"
#include "mediation/pacing/menuad_manager.h"

#include <utility>

namespace content {

namespace {

// It covers the whole screen while the ad loads, its bar across the middle.
void make_overlay(engine::GameObject& object, std::function<bool()> for_level_unlock) {
    auto& overlay = object.AddComponent<Loading_for_ads>();
    object.AddComponent<loadingads>();
    make_card(object, {0, 0}, {1, 1});
    make_label("title", object, "LOADING", {0.3f, 0.55f}, {0.7f, 0.65f}, 26);
    auto& bar =
        place(make_object("loadbar", &object), {0.3f, 0.47f}, {0.7f, 0.52f}).AddComponent<engine::Image>();
    bar.sprite = "loading_bar";
    // fillAmount acts on a Filled image, so the type is set along with the empty start, which
    // matches the "0" in the percentage label.
    bar.type = engine::Image::Type::Filled;
    bar.set_fillAmount(0.0f);
    overlay.loadbar = &bar;
    overlay.percentage = &make_label("percentage", object, "0", {0.3f, 0.38f}, {0.7f, 0.46f}, 20);
    overlay.for_level_unlock = std::move(for_level_unlock);
}

} // namespace

void place_menu_ads(Menu_Manager&, engine::GameObject& canvas, engine::GameObject& loading_for_ads) {
    // The lambda reads the flag whenever it is called, not once here, so a level try that begins
    // after the scene is built is still seen.
    place_ad_pacing(canvas, loading_for_ads, [] { return SoundsAll::statics.for_level_unlock; });
}

void place_ad_pacing(engine::GameObject& canvas, engine::GameObject& loading_for_ads,
                     std::function<bool()> for_level_unlock) {
    make_overlay(loading_for_ads, std::move(for_level_unlock));
    engine::GameObject& pacing = make_object("menuad_manager", &canvas);
    pacing.AddComponent<menuad_manager>().loading_for_ads = &loading_for_ads;
    pacing.AddComponent<bexorads>().loading_for_ads = &loading_for_ads;
    pacing.AddComponent<backadscript>().loading_for_ads = &loading_for_ads;
}

} // namespace content
