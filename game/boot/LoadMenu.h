#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kPrivacyAcceptedKey = "privacyAccepted"; // 1 once the notice was accepted

// The privacy gate of the launch scene: the notice until the player has accepted it once, then the loading
// bar.
class LoadMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> privacy_panel;
    engine::Ref<engine::GameObject> loading_panel;
    std::string privacy_policy_url; // from the settings

    void Start() override;

    void Accept_policy();
    void cross();
    void ReadMore();
    void Ads_Showing();
    void showIntersetial();

    static const engine::Operations<LoadMenu> operations;

private:
    void open_loading_panel();
};
