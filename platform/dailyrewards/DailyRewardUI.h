#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/dailyrewards/DailyReward.h"

namespace platform::dailyrewards {

// One day's tile on the rewards panel.
class DailyRewardUI : public engine::Component {
public:
    enum class DailyRewardState { UNCLAIMED_AVAILABLE, UNCLAIMED_UNAVAILABLE, CLAIMED };

    int day = 0;
    DailyReward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    engine::Ref<engine::Text> textDay;
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::Image> imageReward;
    engine::Ref<engine::GameObject> imageClaimed;   // the tick over a claimed day
    engine::Ref<engine::GameObject> imageAvailable; // the glow of the day that can be claimed

    // Shows the day, its prize and its state.
    void Refresh();
};

} // namespace platform::dailyrewards
