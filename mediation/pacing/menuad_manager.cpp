/*
 * Decides which back-navigation steps bring up the ad overlay, counting each destination
 * separately in the preferences. A call advances and stores its counter before testing the new
 * value, so the count moves on even when nothing is shown. Start zeroes the counters, which makes
 * the first call after it count 1.
 */
#include "mediation/pacing/menuad_manager.h"

#include "mediation/common/SharedKeys.h"
#include "mediation/hub/All_AdsManager.h"

#include <limits>

engine::ProcessStatics<menuad_manager::Statics> menuad_manager::statics;

const engine::Operations<menuad_manager> menuad_manager::operations{
    {"BacktoMenu", &menuad_manager::BacktoMenu},
    {"BacktoVehicle", &menuad_manager::BacktoVehicle},
    {"BacktoLevels", &menuad_manager::BacktoLevels},
};

void menuad_manager::Start() {
    statics.instance = this;
    engine::Prefs::SetInt(kBackLevelsCountKey, 0);
    engine::Prefs::SetInt(kBackMenuCountKey, 0);
    engine::Prefs::SetInt(kBackVehicleCountKey, 0);
}

bool menuad_manager::runs_overlay(int count) {
    // Counts 1 to 6 give yes, no, no, no, yes, no, and the pattern repeats every six.
    return count % 3 != 0 && count % 2 != 0;
}

// A count read back from the store may be anything: it stops at the largest int instead of overflowing.
int menuad_manager::count_up(std::string_view key) {
    int count = engine::Prefs::GetInt(key);
    if (count < std::numeric_limits<int>::max()) {
        ++count;
    }
    engine::Prefs::SetInt(key, count);
    return count;
}

void menuad_manager::show_overlay() {
    if (loading_for_ads) {
        loading_for_ads->SetActive(true);
    }
}

void menuad_manager::BacktoMenu() {
    const int count = count_up(kBackMenuCountKey);
    if (count % 3 == 0) {
        All_AdsManager::gated_log("do nothing");
    } else if (runs_overlay(count)) {
        show_overlay();
    }
}

void menuad_manager::BacktoVehicle() {
    if (runs_overlay(count_up(kBackVehicleCountKey))) {
        show_overlay();
    }
}

void menuad_manager::BacktoLevels() {
    // Cleared on every call, whether or not the overlay runs.
    engine::Prefs::SetInt(kLevelFromVideoKey, 0);
    if (runs_overlay(count_up(kBackLevelsCountKey))) {
        show_overlay();
    }
}
