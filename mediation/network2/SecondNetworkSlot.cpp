/*
 * Runs one ad slot that prefers the second network's unit and falls back to the first network's
 * view. request() subscribes, creates the unit and hides it; the loaded event sets the flag;
 * show_slot() then picks a network by that flag. Subclasses supply the unit id, flag, position,
 * RAM floor and first-network hooks, and is_mrec() selects between the SDK's MREC and banner
 * calls.
 */
#include "mediation/network2/SecondNetworkSlot.h"

#include "mediation/common/AdGates.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "platform/ads/network2/Sdk.h"

using platform::network2::Sdk;

void SecondNetworkSlot::OnDestroy() {
    subscriptions_.clear();
}

void SecondNetworkSlot::request() {
    if (!request_allowed(ram_floor())) {
        return;
    }
    auto& sdk = Sdk::get();
    // Handlers are added before the unit is created, so its first load result is not missed, and
    // only while none are held, so a repeated request does not double them.
    if (subscriptions_.empty()) {
        auto& events = is_mrec() ? sdk.mrec_events : sdk.banner_events;
        engine::Ref<SecondNetworkSlot> self = this;
        subscriptions_.add(events.loaded, self, &SecondNetworkSlot::UnitLoaded);
        subscriptions_.add(events.load_failed, self, &SecondNetworkSlot::UnitLoadFailed);
        subscriptions_.add(events.clicked, self, &SecondNetworkSlot::UnitClicked);
        subscriptions_.add(events.revenue_paid, self, &SecondNetworkSlot::UnitRevenuePaid);
    }
    // With a bad code no unit is created, though the subscriptions above remain.
    const auto position = position_of(creation_position());
    if (!position) {
        return;
    }
    if (is_mrec()) {
        sdk.create_mrec(unit_id(), *position);
    } else {
        sdk.create_banner(unit_id(), *position);
    }
    configure_unit();
    // A new unit stays hidden until show_slot() asks for it, even if it loads earlier.
    hide_unit();
}

void SecondNetworkSlot::hide_unit() {
    if (is_mrec()) {
        Sdk::get().hide_mrec(unit_id());
    } else {
        Sdk::get().hide_banner(unit_id());
    }
}

void SecondNetworkSlot::move_unit(int newPosition) {
    const auto position = position_of(newPosition);
    if (!position) {
        return;
    }
    if (is_mrec()) {
        Sdk::get().move_mrec(unit_id(), *position);
    } else {
        Sdk::get().move_banner(unit_id(), *position);
    }
}

void SecondNetworkSlot::destroy_unit() {
    if (is_mrec()) {
        Sdk::get().destroy_mrec(unit_id());
    } else {
        Sdk::get().destroy_banner(unit_id());
    }
    // Leaves the set empty, which lets a later request() subscribe again.
    subscriptions_.clear();
}

void SecondNetworkSlot::hide_both() {
    hide_unit();
    hide_first_network_view();
}

// Three outcomes: offline hides both networks' views; online but not loaded shows the first
// network's view; online and loaded shows this unit and hides the other. An empty newPosition
// leaves the unit where it is.
void SecondNetworkSlot::show_slot(std::optional<int> newPosition, int firstNetworkPosition) {
    if (!device_reachable()) {
        hide_both();
        return;
    }
    if (!loaded_flag()) {
        show_first_network_view(firstNetworkPosition);
        return;
    }
    if (newPosition) {
        // A code out of range is logged and moves nothing, yet the unit is still shown at its
        // present position.
        move_unit(*newPosition);
    }
    if (is_mrec()) {
        Sdk::get().show_mrec(unit_id());
    } else {
        Sdk::get().show_banner(unit_id());
    }
    // Comes last, after this slot's unit has been told to show, so that the two networks' views do
    // not stay up together.
    hide_first_network_view();
}

// A position code is outside input (a scene value or an argument): one out of range places nothing.
std::optional<platform::network2::Position> SecondNetworkSlot::position_of(int code) const {
    const auto position = platform::network2::position(code);
    if (!position) {
        engine::Debug::LogError(std::string(label()) +
                                " position code out of range: " + std::to_string(code));
    }
    return position;
}

// The banner events serve every banner unit: only this slot's own unit counts as loaded or paid.
void SecondNetworkSlot::UnitLoaded(const std::string& adUnitId) {
    if (adUnitId != unit_id()) {
        return;
    }
    loaded_flag() = true;
    All_AdsManager::gated_trace(std::string(label()) + " ad loaded");
}

// Only traces: the loaded flag keeps its value, so a unit that loaded before is still preferred by
// show_slot().
void SecondNetworkSlot::UnitLoadFailed(const std::string&, const platform::network2::Failure& failure) {
    All_AdsManager::gated_trace(std::string(label()) +
                                " ad failed to load with error code: " + std::string(failure.code_name()));
}

void SecondNetworkSlot::UnitClicked(const std::string&) {
    All_AdsManager::gated_trace(std::string(label()) + " ad clicked");
}

void SecondNetworkSlot::UnitRevenuePaid(const std::string& adUnitId,
                                        const platform::network2::AdDetails& adInfo) {
    // Without this id check, one paid impression would be reported by both banner slots, as they
    // listen to the same events.
    if (adUnitId == unit_id() && Applovin_AdsManager::statics.Instance) {
        Applovin_AdsManager::statics.Instance->AdRevenuePaidEvent(adInfo);
    }
}
