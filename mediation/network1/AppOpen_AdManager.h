/*
 * Keeps the primary app-open ad's state and lends it to the full-screen base through the protected
 * overrides. Unlike the fail-over ad, it takes its unit id from a list at a current index, which
 * the base can move through rotate_unit_id().
 */
#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkFullScreen.h"

#include <chrono>
#include <string>
#include <vector>

// The first network's primary app-open ad, with rotating unit ids, and the app-open show chain: its own ad,
// then the fail-over twin's, then the second network's.
class AppOpen_AdManager : public FirstNetworkFullScreen {
public:
    struct Statics {
        engine::Ref<AppOpen_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

    Ad appOpenAd;
    bool isAppOpenAdLoaded = false;
    std::vector<std::string> appOpenAdUnitIDs;
    // Index of the unit id in use within appOpenAdUnitIDs.
    int _appOpenCount = 0;
    int appOpenRetryAttempt = 0;
    // Rewritten by ad_held(): an ad held at 20:30 gets 00:30 on the next day.
    LocalTime appOpenExpireTime{};

    AppOpen_AdManager() : FirstNetworkFullScreen(1000) {}

    void Start() override;

    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();

    static const engine::Operations<AppOpen_AdManager> operations;

protected:
    const Format& format() const override { return app_open_format; }
    Ad& held_ad() override { return appOpenAd; }
    bool& loaded_flag() override { return isAppOpenAdLoaded; }
    int& retry_counter() override { return appOpenRetryAttempt; }
    // The pointer is null when the index names no entry, as with an empty list.
    const std::string* unit_id() const override { return UnitIdList::entry(appOpenAdUnitIDs, _appOpenCount); }
    void rotate_unit_id() override { UnitIdList::rotate(_appOpenCount, appOpenAdUnitIDs); }
    void ad_held() override { appOpenExpireTime = engine::Device::now() + APPOPEN_TIMEOUT; }
};
