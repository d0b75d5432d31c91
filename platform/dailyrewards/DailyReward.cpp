/*
 * Reads the daily rewards settings from JSON text. Faults are gathered in the document while
 * reading goes on, and doc.result() at the end turns them into the error or hands over the
 * settings.
 */
#include "platform/dailyrewards/DailyReward.h"

#include "engine/io/JsonDocument.h"

#include <utility>

namespace platform::dailyrewards {

engine::Result<DailyRewardsSettings> DailyRewardsSettings::Parse(std::string_view json_text,
                                                                 std::string file) {
    const engine::JsonDocument doc = engine::JsonDocument::parse(json_text, std::move(file));
    DailyRewardsSettings settings;
    const engine::JsonNode root = doc.root();
    if (root.object({"keepOpen", "rewards"})) {
        root.required("keepOpen").get(settings.keepOpen);
        const engine::JsonNode days = root.required("rewards");
        for (const engine::JsonNode& day : days.elements()) {
            DailyReward reward;
            if (day.object({"reward", "unit", "sprite"})) {
                day.required("reward").get(reward.reward, engine::JsonRange<int>::between(0, 1'000'000'000));
                day.required("unit").get(reward.unit);
                day.required("sprite").get(reward.sprite);
            }
            // A malformed day is added too, so the list stays empty only when the array had no
            // elements.
            settings.rewards.push_back(std::move(reward));
        }
        // The array test keeps a "rewards" of the wrong type from also being reported as an empty
        // list.
        if (days.is_array() && settings.rewards.empty()) {
            days.fail("expected at least one day");
        }
    }
    return doc.result(std::move(settings));
}

} // namespace platform::dailyrewards
