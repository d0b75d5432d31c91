/*
 * Wires a Loading_for_ads component by hand to a bar, a text and a level-try hook, on top of an ad
 * process that is already running. A test switches object() on, lets frames run through f, and
 * reads the resulting banner and MREC state from the second network's Sdk rather than from the
 * managers.
 */
#pragma once

#include "content/scenes/SceneKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "mediation/pacing/Loading_for_ads.h"
#include "platform/ads/network2/Sdk.h"
#include "tests/mediation/support/AdFixture.h"

#include <optional>
#include <string>

namespace pacingtest {

// The second network's unit ids of adtest::settings().
inline const std::string adaptive_unit = "n2-adaptive";
inline const std::string standard_unit = "n2-banner";
inline const std::string mrec_unit = "n2-mrec";

// Every network started and its banner units loaded, then `scene` loaded with a switched-off overlay in it.
struct PacingFixture {
    explicit PacingFixture(const std::string& scene, const adtest::AdFixtureOptions& options = {})
        : f(options) {
        f.start_and_load();
        Applovin_AdsManager::statics.Instance->InitAds_onMainMenu();
        ApplovinMREC_AdManager::statics.Instance->Request_ApplovinMRECAd();
        f.run(1.0);
        // start() has already built "Loading", and loading it again would run the ad placement's
        // build a second time.
        if (scene != "Loading") {
            f.load_scene(scene);
        }
        // Created switched off so that the bar, the text and the hook are in place before a test's
        // SetActive(true).
        engine::GameObject& object = content::make_object("loading_for_ads", nullptr, false);
        overlay = &object.AddComponent<Loading_for_ads>();
        overlay->loadbar = &content::make_object("loadbar", &object).AddComponent<engine::Image>();
        overlay->percentage = &content::make_text("percentage", object, "0");
        // The hook captures this, so level_try can be changed after construction, but the fixture
        // has to stay where it was built.
        overlay->for_level_unlock = [this] { return level_try; };
    }

    engine::GameObject& object() { return overlay->gameObject(); }
    static std::optional<platform::network2::Sdk::ViewState> banner(const std::string& unit) {
        return platform::network2::Sdk::get().banner(unit);
    }
    static std::optional<platform::network2::Sdk::ViewState> mrec() {
        return platform::network2::Sdk::get().mrec(mrec_unit);
    }

    adtest::AdFixture f;
    engine::Ref<Loading_for_ads> overlay;
    bool level_try = false;
};

} // namespace pacingtest
