#include "app/Reporter.h"

#include "platform/ads/AdPlatform.h"
#include "platform/analytics/AnalyticsService.h"

namespace app {

void Reporter::report() {
    auto& ads = platform::AdPlatform::current();
    const auto records = ads.journal().records();
    for (; ads_seen_ < records.size(); ++ads_seen_) {
        const platform::AdRecord& r = records[ads_seen_];
        out_ << "[ad " << platform::network_name(r.network) << "] " << r.what;
        if (!r.unit.empty()) {
            out_ << " (" << r.unit << ")";
        }
        out_ << "\n";
    }
    const auto events = ads.analytics().events();
    for (; events_seen_ < events.size(); ++events_seen_) {
        out_ << "[event] " << events[events_seen_].name << "\n";
    }
}

} // namespace app
