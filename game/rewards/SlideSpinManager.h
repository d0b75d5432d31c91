#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The slide-spin screen: a rewarded video runs the carousel of coin panels 30 to 49 steps and pays the panel
// it stops on.
class SlideSpinManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>>
        scrollbuttons; // each: an image, and its prize text as child 1
    engine::Ref<engine::GameObject> reward_dialog;
    engine::Ref<engine::Text> coinstext;
    engine::Ref<engine::Button> start;
    engine::Ref<engine::Button> crossbutton;
    std::string totalcashStr;

    void startSpin();
    void callback_();
    engine::Routine DelayedLoop();
    void startRandomSpining(int unused);
    void runthiscode();
    void showDialog();
    void closeDialog();
    int prize() const { return SlideSpincoins; }

    // Digits only, within int; none for anything else (a sign, spaces, a fraction, an empty text).
    static std::optional<int> ParsePrize(std::string_view text);

    static const engine::Operations<SlideSpinManager> operations;

private:
    int tempNo = 0;
    int SlideSpincoins = 0;
};
