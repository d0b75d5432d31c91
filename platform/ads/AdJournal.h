#pragma once

#include "platform/ads/AdKinds.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One SDK call or event: when (unscaled seconds), which network, which unit ("" for none), what happened.
struct AdRecord {
    double time = 0.0;
    AdNetwork network = AdNetwork::First;
    std::string unit;
    std::string what;

    bool operator==(const AdRecord&) const = default;
};

// Every call made to the simulated networks and every event they raise, in order. Thread-safe.
class AdJournal {
public:
    void add(double time, AdNetwork network, std::string_view unit, std::string_view what);

    std::vector<AdRecord> records() const;
    // The records from index `first` on; a reader that polls each frame copies only what is new.
    std::vector<AdRecord> records_since(std::size_t first) const;
    // What happened on one network (and, when `unit` is given, one unit), in order.
    std::vector<std::string> whats(AdNetwork network, std::string_view unit = {}) const;
    std::size_t count(AdNetwork network, std::string_view what) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<AdRecord> records_;
};

} // namespace platform
