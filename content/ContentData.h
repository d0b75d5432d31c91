#pragma once

#include "content/ContentFiles.h"
#include "content/scenes/Labels.h"
#include "content/scenes/MenuData.h"
#include "content/scenes/Track.h"
#include "engine/audio/ClipBank.h"
#include "engine/core/Result.h"
#include "mediation/hub/AdSettings.h"
#include "platform/dailyrewards/DailyReward.h"
#include "platform/vehicle/CarHandling.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The game's tunable data, read from the content files and checked before anything uses it.
class ContentData {
public:
    AdSettings ads;
    std::vector<platform::CarHandling> cars;          // at least one
    std::map<std::string, Track, std::less<>> tracks; // by name: "career_00" is tracks/career_00.json
    Economy economy;
    MenuLinks links;
    platform::dailyrewards::DailyRewardsSettings daily_rewards;
    std::vector<engine::audio::ClipSpec> sounds; // the clips the scenes' audio sources name
    ButtonLabels labels;

    // Fails on the first fault, with one line naming the file and what is wrong in it: a known file missing
    // or refused by its reader, or any .json file that is not JSON.
    static engine::Result<ContentData> read(std::span<const ContentFiles::File> files);
    // The embedded files, read once per run.
    static const engine::Result<ContentData>& embedded();

    // The embedded sounds synthesised, once per run (only a run that plays or writes sound asks).
    static std::shared_ptr<const engine::audio::ClipBank> clip_bank();

    // The track of that name ("career_03", "classic_1"), or nothing.
    const Track* track(std::string_view name) const;
};

} // namespace content
