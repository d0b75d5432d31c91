#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

// The menus' ad-loading overlay: each time its object is switched on, a bar runs from 0 to 100 % in about
// five seconds, an interstitial is asked for past 35 %, the banners switch to the screen's plain layout at
// 75 %, and the object switches itself off half a second after the bar is full.
class Loading_for_ads : public engine::Component {
public:
    struct Statics {
        bool adsshow = false; // the banner switch of the running overlay is done
    };
    static engine::ProcessStatics<Statics> statics;

    float num = 0.0f;
    float load = 1.0f;
    engine::Ref<engine::Image> loadbar;
    engine::Ref<engine::Text> percentage;
    bool adsshowOnce = false;
    // Whether the menus' level try is pending (their reward flag); the scene connects it. While it reads
    // true the overlay asks for no interstitial.
    std::function<bool()> for_level_unlock;

    void OnEnable() override;
    void OnDisable() override;

    void loadingnum();
    void show_rectangle();
    void hide_loading();

    static const engine::Operations<Loading_for_ads> operations;

private:
    bool level_try_pending() const { return for_level_unlock && for_level_unlock(); }
};
