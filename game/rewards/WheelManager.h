/*
 * Declares the screen's widget references and the steps of a spin, and keeps the money amount
 * private, readable from outside through Money().
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/SpinWheel.h"

#include <array>
#include <string>

// The prize-wheel screen: a rewarded video spins the wheel; its sector pays 100 to 1000 coins.
class WheelManager : public engine::Component {
public:
    // Has one amount for each sector of the wheel constructed below with 8. The steps are uneven:
    // 600 is followed by 800, then 1000.
    static constexpr std::array<int, 8> prizes{100, 200, 300, 400, 500, 600, 800, 1000};

    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> win;
    engine::Ref<engine::Text> winT;
    engine::Ref<engine::Button> spin;
    engine::Ref<engine::Button> crossbutton;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    engine::Ref<engine::GameObject> _Spinner;
    std::string totalcashStr;

    void Start() override;

    void Spin();
    void callback();
    void show_popup();
    void OkWin();
    void UpdateText();
    int Money() const { return money; }

    static const engine::Operations<WheelManager> operations;

private:
    void on_result(int sector);

    // The count has to stay equal to the length of prizes.
    SpinWheel wheel{8};
    int money = 300;
};
