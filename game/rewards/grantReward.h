#pragma once

#include "engine/core/Engine.h"

// Hands a reward still pending from a rewarded video to the screen that asked for it, once, when it first
// runs: at most one reward, chosen by the pending-reward flags; its flag is cleared even when that screen
// is not in the scene.
class grantReward : public engine::Component {
public:
    void Start() override;

private:
    static void hand_menu_reward();
    static void hand_race_reward();
};
