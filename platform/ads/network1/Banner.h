#pragma once

#include "platform/ads/network1/Values.h"
#include "platform/common/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
struct AdRule;
}

namespace platform::network1 {

class Sdk;

// A banner view of the first network. It is visible from its creation until hidden; each load brings a new
// ad into it, whose impression (and paid value) comes once the ad is loaded and the view visible.
class Banner : public std::enable_shared_from_this<Banner> {
public:
    Banner(Sdk& sdk, std::string unit_id, BannerSize size, BannerPosition position);

    void load(LoadRequest request);
    void show();
    void hide();
    void set_position(BannerPosition position);
    void destroy();

    const std::string& unit_id() const { return unit_id_; }
    BannerSize size() const { return size_; }
    BannerPosition position() const { return position_; }
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    std::string response_info() const;

    Signal<> on_loaded;
    Signal<SdkError> on_load_failed;
    Signal<PaidValue> on_paid;
    Signal<> on_impression;
    Signal<> on_clicked;
    Signal<> on_opened;
    Signal<> on_closed;

    // The viewer taps the loaded, visible banner: it opens, the app goes to the background and comes back
    // after the viewer's away time, and the banner's content closes.
    void tap();

private:
    const AdRule& rule() const;
    std::string stream_key() const;
    void record(const std::string& what);
    void raise(const std::string& what, std::function<void()> event);
    void complete_load(std::optional<SdkError> error);
    void impression_if_seen();

    Sdk& sdk_;
    std::string unit_id_;
    BannerSize size_;
    BannerPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool impression_due_ = false;
    int serial_ = 0;
    unsigned load_generation_ = 0; // a newer load supersedes an answer still on its way
};

} // namespace platform::network1
