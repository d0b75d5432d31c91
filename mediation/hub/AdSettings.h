#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The ad layer's editor data: unit ids, RAM floors, initialisation thresholds, positions and keys. Keys are
// settings, never literals in code. Read from content/data/ads.json.
struct AdSettings {
    struct Hub {
        int Init_RAM = 1000;
        float adRequestCooldown = 5.0f;
    };
    struct Revenue {
        std::string AppKey;
    };
    // A first-network full-screen manager: a list of unit ids (a fail-over twin uses its first entry).
    struct FullScreen {
        std::vector<std::string> unit_ids;
        int RAM_CHECK = 1000;
    };
    struct Banner {
        std::vector<std::string> unit_ids;
        int position = 0; // first-network position code
        int RAM_CHECK = 1000;
    };
    struct Network1 {
        FullScreen AppOpen_AdManager;
        FullScreen AppOpenFailOver_AdManager;
        FullScreen Interstitial_AdManager;
        FullScreen InterstitialFailOver_AdManager;
        FullScreen Rewarded_AdManager;
        FullScreen RewardedFailOver_AdManager;
        FullScreen RewardedInterstitial_AdManager;
        Banner BannerNormal_AdManager;
        Banner BannerAdaptive_AdManager;
        Banner RectBanner_AdManager;
    };
    struct Slot {
        std::string unit_id;
        int position = 2; // second-network position code
        int RAM_CHECK = 2000;
    };
    struct Network2 {
        std::string SdkKey;
        int Init_RAM = 2500;
        Slot ApplovinABannerMM_AdManager;
        Slot ApplovinNBannerMM_AdManager;
        Slot ApplovinMREC_AdManager{{}, 2, 2500};
        std::string AppOpenAdUnitId;
        int AppOpen_RAM_CHECK = 1000;
    };
    struct Network3 {
        std::string appKey;
        int Init_RAM = 1000;
        int Interstitial_RAM_CHECK = 1000;
        int Rewarded_RAM_CHECK = 2500;
    };

    Hub hub;
    Revenue revenue;
    Network1 network1;
    Network2 network2;
    Network3 network3;

    // Refused, naming the field, on any fault: bad JSON, an unknown key, a value of the wrong kind or range.
    static engine::Result<AdSettings> parse(std::string_view json);
    static engine::Result<AdSettings> load(const std::filesystem::path& file);
};
