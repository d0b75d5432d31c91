#pragma once

#include "engine/core/Engine.h"
#include "platform/ads/network1/Values.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::network1 {
class Banner;
}

// What the first network's three banner managers share: one view, loaded hidden, retried with a growing delay
// after a failed load, shown at a slot's position when the slot falls back to it. Each manager keeps its own
// named fields and hands them out through the accessors below.
class FirstNetworkBanner : public engine::Component {
public:
    using View = std::shared_ptr<platform::network1::Banner>;

    int RAM_CHECK = 0; // MB; a request needs more

    void CreateBannerView();
    void ListenToAdEvents();

    static const engine::Operations<FirstNetworkBanner> operations;

protected:
    virtual View& view() = 0;
    virtual bool& loaded_flag() = 0;
    virtual int& retry_counter() = 0;
    virtual int unit_index() const = 0;
    virtual std::vector<std::string>& unit_ids() = 0;
    virtual int creation_position() const = 0;
    virtual platform::network1::BannerSize size() const = 0;
    virtual std::string_view request_operation() const = 0;
    // The second network's view of the same slot, and both networks' views of the slot.
    virtual void hide_twin() = 0;
    virtual void hide_both() = 0;
    // The class's own destroy operation.
    virtual void destroy_operation() = 0;

    void use_test_units();

    void request();
    void show_at(int position);
    void show_in_place();
    void hide();
    // Offline: only hidden. True when the view was destroyed.
    bool destroy_view();
    void log_response_info();
    void log(std::string_view text) const;

private:
    void loaded();
    void load_failed(const platform::network1::SdkError& error);
    void paid(const platform::network1::PaidValue& value);
};
