/*
 * Keeps the state of a single app-open ad and lends it to the full-screen base through the
 * protected overrides. The accessors return references, so base code can change the ad, the loaded
 * flag and the retry counter stored here.
 */
#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkFullScreen.h"

#include <chrono>
#include <string>

// The first network's fail-over app-open ad: one unit id; the primary's show chain tries it second.
class AppOpenFailOver_AdManager : public FirstNetworkFullScreen {
public:
    struct Statics {
        engine::Ref<AppOpenFailOver_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

    Ad appOpenAd;
    bool isAppOpenAdLoaded = false;
    std::string appOpenAdUnitIDs;
    int appOpenRetryAttempt = 0;
    // Set by ad_held() to the current time plus APPOPEN_TIMEOUT: an ad held at 09:00 gets 13:00,
    // and ready() compares against that.
    LocalTime appOpenExpireTime{};

    AppOpenFailOver_AdManager() : FirstNetworkFullScreen(1000) {}

    void Start() override;

    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();
    // Held, showable and not expired.
    bool ready() const { return showable_before(appOpenAd, appOpenExpireTime); }

    static const engine::Operations<AppOpenFailOver_AdManager> operations;

protected:
    const Format& format() const override { return app_open_format; }
    Ad& held_ad() override { return appOpenAd; }
    bool& loaded_flag() override { return isAppOpenAdLoaded; }
    int& retry_counter() override { return appOpenRetryAttempt; }
    const std::string* unit_id() const override { return single(appOpenAdUnitIDs); }
    void ad_held() override { appOpenExpireTime = engine::Device::now() + APPOPEN_TIMEOUT; }
};
