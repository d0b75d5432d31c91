#pragma once

#include "platform/revenue/ImpressionRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class AdPlatform;
}

namespace platform::revenue {

struct RevenueConfig {
    bool logging = false;
    bool debug_mode = false;
    bool restrict_tracking = false;
    double attribution_wait_seconds = 0.0;
    std::function<void(int result_code)> on_initialized;
    // An error code (0: none) and the attribution data.
    std::function<void(int error_code, const std::string& data)> on_attribution;
};

// The ad-revenue analytics SDK: an app key, a start whose callbacks come on the main thread after the world's
// delay, and the impression records it is handed, kept in order.
class RevenueSdk {
public:
    explicit RevenueSdk(AdPlatform& platform) : platform_(platform) {}
    static RevenueSdk& get(); // the current process's

    void prepare(const std::string& app_key);
    void start(const std::string& app_key, RevenueConfig config);
    void record_impression(const ImpressionRecord& record);

    int preparations() const { return preparations_; }
    int starts() const { return starts_; }
    const std::string& app_key() const { return app_key_; }
    const RevenueConfig& last_config() const { return config_; }
    const std::vector<ImpressionRecord>& impressions() const { return impressions_; }

private:
    AdPlatform& platform_;
    int preparations_ = 0;
    int starts_ = 0;
    std::string app_key_;
    RevenueConfig config_;
    std::vector<ImpressionRecord> impressions_;
};

} // namespace platform::revenue
