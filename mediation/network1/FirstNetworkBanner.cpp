/*
 * Implements the life of a banner view: create, load, retry on failure, show, hide and destroy. A
 * derived class supplies the view, ids, flag and counter by reference, so the state lives there
 * and this code only works on it. A request creates a view if none exists, connects its events and
 * starts a hidden load; the events then set the loaded flag or schedule another request. Showing
 * depends on that flag, so a load must have succeeded first.
 */
#include "mediation/network1/FirstNetworkBanner.h"

#include "mediation/common/AdGates.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/RetryBackoff.h"
#include "mediation/network1/UnitIdList.h"
#include "platform/ads/network1/Banner.h"
#include "platform/ads/network1/Sdk.h"

#include <algorithm>

using platform::network1::PaidValue;
using platform::network1::SdkError;

const engine::Operations<FirstNetworkBanner> FirstNetworkBanner::operations{
    {"CreateBannerView", &FirstNetworkBanner::CreateBannerView},
    {"ListenToAdEvents", &FirstNetworkBanner::ListenToAdEvents},
};

void FirstNetworkBanner::log(std::string_view text) const {
    All_AdsManager::gated_trace(text);
}

void FirstNetworkBanner::use_test_units() {
    if (All_AdsManager::statics.Instance && All_AdsManager::statics.Instance->isTestAds) {
        std::vector<std::string>& ids = unit_ids();
        // Overwrites entries without changing their number: three ids become three copies of the
        // test id, and an empty list stays empty.
        std::fill(ids.begin(), ids.end(), std::string(platform::network1::TestUnits::banner));
    }
}

void FirstNetworkBanner::request() {
    log("Requesting Banner ad.");
    if (!request_allowed(RAM_CHECK)) {
        return;
    }
    // An existing view is reused, so a retry loads again into the same view.
    if (!view()) {
        CreateBannerView();
        // Creation leaves the view empty when the unit id or position is invalid, and then there
        // is nothing to load.
        if (!view()) {
            return;
        }
    }
    log("Loading banner ad.");
    view()->load(platform::network1::LoadRequest{});
    // Keeps the banner off screen until one of the show methods is called.
    view()->hide();
}

void FirstNetworkBanner::CreateBannerView() {
    log("Creating banner view.");
    if (view()) {
        // Goes through the derived class's destroy operation, which may decline, hence the second
        // test of view().
        destroy_operation();
        if (view()) {
            return; // offline: the old view is kept, so no second one is made
        }
    }
    const std::string* unit = UnitIdList::entry(unit_ids(), unit_index());
    const auto position = platform::network1::banner_position(creation_position());
    if (unit == nullptr || !position) {
        engine::Debug::LogWarning(
            "Banner view not created: no unit id at the current index or no such position.");
        return;
    }
    view() = platform::network1::Sdk::get().create_banner(*unit, size(), *position);
    // Handlers belong to the banner object, so each new view has to be connected again.
    ListenToAdEvents();
    log("Banner view created.");
}

void FirstNetworkBanner::ListenToAdEvents() {
    if (!view()) {
        return;
    }
    // The handlers that use the component capture this reference and test it first, so an event
    // arriving after the component is gone is dropped.
    engine::Ref<FirstNetworkBanner> self = this;
    platform::network1::Banner& banner = *view();
    banner.on_loaded.connect([self] {
        if (self) {
            self->loaded();
        }
    });
    banner.on_load_failed.connect([self](const SdkError& error) {
        // The failure is handled later on the executor, so the error is captured by value and self
        // is tested again when the task runs.
        platform::network1::Sdk::get().executor().post([self, error] {
            if (self) {
                self->load_failed(error);
            }
        });
    });
    banner.on_paid.connect([self](const PaidValue& value) {
        if (self) {
            self->paid(value);
        }
    });
    banner.on_impression.connect([] { All_AdsManager::gated_trace("Banner view recorded an impression."); });
    banner.on_clicked.connect([] { All_AdsManager::gated_trace("Banner view was clicked."); });
    banner.on_opened.connect([] { All_AdsManager::gated_trace("Banner view full screen content opened."); });
    banner.on_closed.connect([] { All_AdsManager::gated_trace("Banner view full screen content closed."); });
}

void FirstNetworkBanner::loaded() {
    loaded_flag() = true;
    // The next failure after a success starts the backoff from 1 again.
    retry_counter() = 0;
    log("Banner view loaded an ad with response : " + (view() ? view()->response_info() : std::string()));
}

void FirstNetworkBanner::load_failed(const SdkError& error) {
    loaded_flag() = false;
    ++retry_counter();
    // One pending retry is enough; more would multiply the reload chains.
    if (!IsInvoking(request_operation())) {
        // The counter is already raised, so a first failure asks for delay(1) and a second for
        // delay(2). A failure during a pending retry still counts but does not move that retry.
        Invoke(request_operation(), RetryBackoff::delay(retry_counter()));
    }
    log("Banner view failed to load an ad with error : " + error.text());
}

void FirstNetworkBanner::paid(const PaidValue& value) {
    // The id is looked up when the payment arrives, using the index current at that moment.
    if (const std::string* unit = UnitIdList::entry(unit_ids(), unit_index())) {
        if (All_AdsManager::statics.Instance) {
            All_AdsManager::statics.Instance->AdRevenuePaidEvent(value, *unit);
        }
    } else {
        engine::Debug::LogWarning("No banner unit id at the current index; the paid value is not reported.");
    }
    log("Banner view paid " + std::to_string(value.micros) + " " + value.currency + ".");
}

void FirstNetworkBanner::show_at(int position) {
    if (!device_reachable()) {
        hide_both();
        return;
    }
    // Set before the view is checked, so it becomes true even when no ad is ready to show.
    All_AdsManager::statics.bannerIsshowing = true;
    // Both tests are needed: destroy_view() empties the view but leaves the loaded flag as it was.
    if (!view() || !loaded_flag()) {
        return;
    }
    // An unknown code only logs a warning; the banner is still shown, at its previous position.
    if (const auto code = platform::network1::banner_position(position)) {
        view()->set_position(*code);
    } else {
        engine::Debug::LogWarning("Banner position code " + std::to_string(position) + " names no position.");
    }
    view()->show();
    hide_twin();
}

void FirstNetworkBanner::show_in_place() {
    if (view() && loaded_flag()) {
        view()->show();
    }
}

void FirstNetworkBanner::hide() {
    if (view()) {
        view()->hide();
    }
}

// Returns true only when the view was really destroyed. Offline, the view is hidden and kept, and
// the result is false, so callers must look at view() before making a new one.
bool FirstNetworkBanner::destroy_view() {
    if (!view()) {
        return false;
    }
    if (!device_reachable()) {
        view()->hide();
        return false;
    }
    view()->destroy();
    // Emptying the holder is what lets the next request create a fresh view.
    view().reset();
    return true;
}

void FirstNetworkBanner::log_response_info() {
    if (view()) {
        log(view()->response_info());
    }
}
