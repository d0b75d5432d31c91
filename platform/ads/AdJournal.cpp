/*
 * Keeps what happened to the ad networks as one append-only vector, with a single mutex held for
 * the length of a call. Readers get copies, so their results stay valid while another thread adds
 * or clears.
 */
#include "platform/ads/AdJournal.h"

#include "engine/core/VectorTail.h"

namespace platform {

void AdJournal::add(double time, AdNetwork network, std::string_view unit, std::string_view what) {
    std::lock_guard lock(mutex_);
    records_.push_back({time, network, std::string(unit), std::string(what)});
}

std::vector<AdRecord> AdJournal::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

// The index counts from the last clear(), so a poller that remembers its position has to start
// again at 0 after one.
std::vector<AdRecord> AdJournal::records_since(std::size_t first) const {
    std::lock_guard lock(mutex_);
    return engine::vector_tail(records_, first);
}

// An empty unit matches records of the network whatever their unit, so it cannot pick out just
// those logged without one.
std::vector<std::string> AdJournal::whats(AdNetwork network, std::string_view unit) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const AdRecord& record : records_) {
        if (record.network == network && (unit.empty() || record.unit == unit)) {
            out.push_back(record.what);
        }
    }
    return out;
}

std::size_t AdJournal::count(AdNetwork network, std::string_view what) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const AdRecord& record : records_) {
        n += record.network == network && record.what == what ? 1 : 0;
    }
    return n;
}

void AdJournal::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

} // namespace platform
