#pragma once

#include "platform/ads/AdKinds.h"
#include "platform/ads/SdkStart.h"
#include "platform/ads/network2/Values.h"
#include "platform/common/Signal.h"

#include <map>
#include <optional>
#include <string>

namespace platform {
class AdPlatform;
}

namespace platform::network2 {

// The second network's SDK: its key and start, banner and MREC units that it keeps loaded and refreshed, and
// app-open units. Its events come on the engine's main thread and carry the unit id.
class Sdk {
public:
    // One set serves every banner unit, another every MREC unit.
    struct ViewEvents {
        Signal<std::string> loaded;
        Signal<std::string, Failure> load_failed;
        Signal<std::string> clicked;
        Signal<std::string, AdDetails> revenue_paid;
    };
    struct AppOpenEvents {
        Signal<std::string> loaded;
        Signal<std::string, Failure> load_failed;
        Signal<std::string, Failure> display_failed;
        Signal<std::string> clicked;
        Signal<std::string> hidden;
        Signal<std::string, AdDetails> revenue_paid;
    };
    // What a test reads of a banner or MREC unit.
    struct ViewState {
        Position position = Position::TopRight;
        bool visible = true;
        bool loaded = false;
        std::map<std::string, std::string> extras;
    };

    explicit Sdk(AdPlatform& platform) : platform_(platform) {}
    static Sdk& get(); // the current process's

    void set_sdk_key(std::string key);
    // Throws std::runtime_error when the world makes the start throw. Without a key the start fails. A second
    // call while starting or started changes nothing.
    void initialize();
    bool initialized() const { return start_.done(); }
    Signal<> on_initialized;

    // Banners and MRECs are visible from their creation until hidden, and load at once and then every refresh
    // time of the world.
    void create_banner(const std::string& unit_id, Position position);
    void set_banner_option(const std::string& unit_id, const std::string& key, const std::string& value);
    void show_banner(const std::string& unit_id);
    void hide_banner(const std::string& unit_id);
    void move_banner(const std::string& unit_id, Position position);
    void destroy_banner(const std::string& unit_id);
    ViewEvents banner_events;

    void create_mrec(const std::string& unit_id, Position position);
    void show_mrec(const std::string& unit_id);
    void hide_mrec(const std::string& unit_id);
    void move_mrec(const std::string& unit_id, Position position);
    void destroy_mrec(const std::string& unit_id);
    ViewEvents mrec_events;

    std::optional<ViewState> banner(const std::string& unit_id) const;
    std::optional<ViewState> mrec(const std::string& unit_id) const;

    void load_app_open(const std::string& unit_id);
    bool app_open_ready(const std::string& unit_id) const;
    void show_app_open(const std::string& unit_id);
    AppOpenEvents app_open_events;

    void open_mediation_debugger();
    int mediation_debugger_openings() const { return debugger_openings_; }

    // The viewer taps a loaded, visible banner or MREC: clicked, then out of the app for the viewer's away
    // time.
    void tap(const std::string& unit_id);

private:
    struct View {
        AdFormat format = AdFormat::Banner;
        ViewState state;
        bool impression_due = false;
        unsigned generation = 0; // a destroyed or re-created unit's pending loads do nothing
    };
    struct Answer {
        std::optional<Failure> failure;
        double due = 0.0;
    };

    Answer request(AdFormat format, const std::string& unit_id);
    std::map<std::string, View>& views(AdFormat format) {
        return format == AdFormat::Mrec ? mrecs_ : banners_;
    }
    ViewEvents& events(AdFormat format) { return format == AdFormat::Mrec ? mrec_events : banner_events; }
    View* find(AdFormat format, const std::string& unit_id, const char* call);
    AdDetails details(AdFormat format, const std::string& unit_id) const;
    void record(const std::string& unit_id, const std::string& what);
    void create(AdFormat format, const std::string& unit_id, Position position);
    void load_view(AdFormat format, const std::string& unit_id, unsigned generation);
    void impression_if_seen(AdFormat format, const std::string& unit_id);
    void show_view(AdFormat format, const std::string& unit_id);
    void hide_view(AdFormat format, const std::string& unit_id);
    void move_view(AdFormat format, const std::string& unit_id, Position position);
    void destroy_view(AdFormat format, const std::string& unit_id);
    void fail_display(const std::string& unit_id, const Failure& failure);

    AdPlatform& platform_;
    std::string key_;
    SdkStart start_;
    std::map<std::string, View> banners_;
    std::map<std::string, View> mrecs_;
    std::map<std::string, bool> app_open_ready_;
    int debugger_openings_ = 0;
    int serial_ = 0;
};

} // namespace platform::network2
