/*
 * Runs one timed pass of a loading bar and hangs the ad calls on its progress. Switching the
 * object on resets the state, sets the opening banners and starts a repeating tick. Each tick
 * advances num, takes the interstitial and banner steps once their marks are passed, and paints
 * the bar. The tick that carries num beyond load schedules the hide and stops the repetition;
 * hiding switches the object off, so the next activation starts afresh.
 */
#include "mediation/pacing/Loading_for_ads.h"

#include "mediation/common/SceneNames.h"
#include "mediation/common/SharedKeys.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/pacing/BannerLayout.h"

#include <cstdio>
#include <string>

engine::ProcessStatics<Loading_for_ads::Statics> Loading_for_ads::statics;

const engine::Operations<Loading_for_ads> Loading_for_ads::operations{
    {"loadingnum", &Loading_for_ads::loadingnum},
    {"show_rectangle", &Loading_for_ads::show_rectangle},
    {"hide_loading", &Loading_for_ads::hide_loading},
};

namespace {

// At 0.01 a tick and 0.05 seconds between ticks, the 0.35 mark comes after about 1.75 seconds and
// a full bar after about 5.
constexpr float kStep = 0.01f;
constexpr float kInterstitialMark = 0.35f;
constexpr float kBannerMark = 0.75f;
constexpr float kFirstTick = 0.02f;
constexpr float kTickRate = 0.05f;
constexpr float kRectangleDelay = 0.15f;
constexpr float kHideDelay = 0.5f;

bool in_scene(std::string_view name) {
    return engine::SceneManager::GetActiveScene().name() == name;
}

// A whole percentage with no decimals.
std::string whole_percent(float fill) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(fill) * 100.0);
    return text;
}

} // namespace

void Loading_for_ads::OnEnable() {
    engine::Prefs::SetInt(kFromNextKey, 0);
    All_AdsManager::gated_log("loading start");
    // A run switched off before its end left its ticks (and perhaps its hide) pending: this run replaces it.
    CancelInvoke("loadingnum");
    CancelInvoke("hide_loading");
    // Both once-per-run latches must be open before the first tick, or this run would skip its
    // banner switch or its interstitial.
    statics.adsshow = false;
    adsshowOnce = false;
    num = 0.0f;
    load = 1.0f;
    InvokeRepeating("loadingnum", kFirstTick, kTickRate);
    if (!in_scene(scenes::Loading)) {
        Invoke("show_rectangle", kRectangleDelay);
    }
    BannerLayout::hide_standard();
    if (in_scene(scenes::MainMenu)) {
        BannerLayout::show_adaptive(BannerLayout::kSecondBottomCentre, BannerLayout::kFirstBottom);
    } else {
        BannerLayout::show_adaptive(BannerLayout::kSecondTopCentre, BannerLayout::kFirstTop);
    }
}

void Loading_for_ads::OnDisable() {
    adsshowOnce = false;
}

void Loading_for_ads::show_rectangle() {
    if (in_scene(scenes::MainMenu)) {
        BannerLayout::show_mrec(BannerLayout::kSecondTopRight, BannerLayout::kFirstTopRight);
    } else {
        BannerLayout::show_mrec(BannerLayout::kSecondBottomRight, BannerLayout::kFirstBottomRight);
    }
}

void Loading_for_ads::loadingnum() {
    num += kStep;
    if (num >= kInterstitialMark && !adsshowOnce) {
        // The latch closes before the level try is checked, so a try pending at this moment uses
        // up the run's one request.
        adsshowOnce = true;
        if (!level_try_pending() && NewAdsSettings_RC::statics.Instance) {
            NewAdsSettings_RC::statics.Instance->ShowInterstitialAd();
        }
    }
    if (!statics.adsshow && num >= kBannerMark) {
        if (in_scene(scenes::MainMenu)) {
            BannerLayout::menu_plain();
        } else {
            BannerLayout::race_driving();
        }
        statics.adsshow = true;
    }
    if (num <= load) {
        float fill = num;
        if (loadbar) {
            loadbar->set_fillAmount(num);
            // Reading the fill back keeps the text in step with what the bar holds; with no bar
            // bound, num itself is used, so 0.35 reads 35.
            fill = loadbar->fillAmount();
        }
        if (percentage) {
            percentage->text = whole_percent(fill);
        }
        return;
    }
    Invoke("hide_loading", kHideDelay);
    All_AdsManager::gated_log("loading complete");
    CancelInvoke("loadingnum");
}

void Loading_for_ads::hide_loading() {
    gameObject().SetActive(false);
    CancelInvoke("hide_loading");
}
