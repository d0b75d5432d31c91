#include "platform/ads/AdJournal.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::vector<std::string> whats_of(const std::vector<AdRecord>& records) {
    std::vector<std::string> out;
    out.reserve(records.size());
    for (const AdRecord& record : records) {
        out.push_back(record.what);
    }
    return out;
}

// A reader that polls with the count it has seen gets each record once, and nothing past the end, even
// after the journal was cleared under it.
TEST(AdJournal, RecordsSinceGiveOnlyWhatIsNew) {
    AdJournal journal;
    EXPECT_TRUE(journal.records_since(0).empty());
    journal.add(0, AdNetwork::First, "unit", "load");
    journal.add(1, AdNetwork::Second, "", "init");
    journal.add(2, AdNetwork::Third, "unit", "shown");
    EXPECT_EQ(whats_of(journal.records_since(0)), (std::vector<std::string>{"load", "init", "shown"}));
    EXPECT_EQ(whats_of(journal.records_since(2)), (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(journal.records_since(3).empty());
    journal.clear();
    EXPECT_TRUE(journal.records_since(2).empty());
}

} // namespace
} // namespace platform
