#pragma once

#include "platform/ads/network1/ConsentState.h"
#include "platform/ads/network1/Values.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::network1 {

class ConsentDialog;
class Sdk;

// The region a test device is treated as being in.
enum class TestRegion { None, Eea, OutsideEea };

// The test region applies only to the listed test devices; the simulated device is never one of them.
struct ConsentDebug {
    TestRegion region = TestRegion::None;
    std::vector<std::string> test_device_ids;
};

struct ConsentRequest {
    bool under_age_of_consent = false;
    ConsentDebug debug;
};

// The first network's user-consent service. Its answers come on the main thread after the world's latency.
class ConsentService {
public:
    using Done = std::function<void(const std::optional<SdkError>&)>;
    using FormLoaded = std::function<void(std::shared_ptr<ConsentDialog>, const std::optional<SdkError>&)>;

    explicit ConsentService(Sdk& sdk) : sdk_(sdk) {}

    void request_update(const ConsentRequest& request, Done on_done);
    ConsentState state() const { return state_; }
    bool form_available() const { return form_available_; }
    void load_form(FormLoaded on_done);
    int form_openings() const { return openings_; }

    // For the form: the user sees it and, while consent is required, dismisses it the world's number of times
    // before consenting.
    void show_form(Done on_dismissed);

private:
    void answer(std::function<void()> step);

    Sdk& sdk_;
    ConsentState state_ = ConsentState::Undetermined;
    bool form_available_ = false;
    int dismissals_ = 0;
    int openings_ = 0;
};

// A loaded consent form.
class ConsentDialog {
public:
    explicit ConsentDialog(ConsentService& service) : service_(service) {}

    // The callback runs when the user dismisses the form.
    void show(ConsentService::Done on_dismissed) { service_.show_form(std::move(on_dismissed)); }

private:
    ConsentService& service_;
};

} // namespace platform::network1
