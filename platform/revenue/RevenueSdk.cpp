/*
 * Keeps the last app key and config plus running counts in the SDK object, while each start queues
 * one delayed task that reports the outcome through the callbacks.
 */
#include "platform/revenue/RevenueSdk.h"

#include "platform/ads/AdPlatform.h"

namespace platform::revenue {

RevenueSdk& RevenueSdk::get() {
    return AdPlatform::current().revenue();
}

void RevenueSdk::prepare(const std::string& app_key) {
    ++preparations_;
    app_key_ = app_key;
}

void RevenueSdk::start(const std::string& app_key, RevenueConfig config) {
    ++starts_;
    app_key_ = app_key;
    // Copied before the move below empties the parameter. The task owns its own config and
    // results, so a later start cannot change them; an empty key yields code -1.
    config_ = config;
    const RevenueWorld& world = platform_.world().revenue;
    platform_.scheduler().at(platform_.now() + world.delay,
                             [config = std::move(config), code = app_key.empty() ? -1 : world.init_code,
                              error = world.attribution_error, data = world.attribution_data] {
                                 call_if_set(config.on_initialized, code);
                                 call_if_set(config.on_attribution, error, data);
                             });
}

void RevenueSdk::record_impression(const ImpressionRecord& record) {
    impressions_.push_back(record);
}

} // namespace platform::revenue
