#pragma once

#include "engine/core/Engine.h"
#include "mediation/common/SdkSubscriptions.h"
#include "platform/ads/network2/Values.h"

#include <optional>
#include <string>
#include <string_view>

// What the three slots share: one second-network unit (a banner or an MREC) requested hidden, its four event
// handlers, and the show rule that pairs it with the first network's view of the same slot. Each slot keeps
// its own named fields and hands them out through the accessors below.
class SecondNetworkSlot : public engine::Component {
public:
    void OnDestroy() override;

protected:
    virtual bool is_mrec() const = 0;
    virtual bool& loaded_flag() = 0;
    virtual const std::string& unit_id() const = 0;
    virtual int creation_position() const = 0;
    virtual int ram_floor() const = 0;
    virtual void hide_first_network_view() = 0;
    virtual void show_first_network_view(int firstNetworkPosition) = 0;
    // Set-up of a freshly created unit, before it is hidden.
    virtual void configure_unit() {}

    void request();
    void hide_unit();
    void move_unit(int newPosition);
    void destroy_unit();
    void hide_both();
    // Offline: both hidden. The own unit once loaded: shown (moved first when a code is given), the first
    // network's view hidden. Otherwise the first network's view is asked to show at its code.
    void show_slot(std::optional<int> newPosition, int firstNetworkPosition);

private:
    std::string_view label() const { return is_mrec() ? "MRec" : "Banner"; }
    std::optional<platform::network2::Position> position_of(int code) const;

    void UnitLoaded(const std::string& adUnitId);
    void UnitLoadFailed(const std::string& adUnitId, const platform::network2::Failure& failure);
    void UnitClicked(const std::string& adUnitId);
    void UnitRevenuePaid(const std::string& adUnitId, const platform::network2::AdDetails& adInfo);

    SdkSubscriptions subscriptions_;
};
