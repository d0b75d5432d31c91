/*
 * Runs a slider back and forth under a row of multipliers and pays a base sum times the current
 * one after a rewarded video. Two repeating operations move the slider, one up and one down, and
 * each hands over to the other at its end. After every step take_bucket works out the multiplier
 * and the sum, and after_xmulti pays the sum it last left in rewarded_cash. Both paying and
 * closing pass control on to gamead_manager.
 */
#include "game/rewards/XmultiScript.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rewards/gamead_manager.h"
#include "game/save/Data_Utility.h"
#include "mediation/entry/NewAdsSettings_RC.h"

#include <algorithm>
#include <cmath>

engine::ProcessStatics<XmultiScript::Statics> XmultiScript::statics;

const engine::Operations<XmultiScript> XmultiScript::operations{
    {"show_xmulti_panel", &XmultiScript::show_xmulti_panel},
    {"loadingnum_increament", &XmultiScript::loadingnum_increament},
    {"loadingnum_decreament", &XmultiScript::loadingnum_decreament},
    {"x_multi_video", &XmultiScript::x_multi_video},
    {"after_xmulti", &XmultiScript::after_xmulti},
    {"close_xmulti", &XmultiScript::close_xmulti},
    {"hide_xmult_popup", &XmultiScript::hide_xmult_popup},
};

namespace {

// The slider moves by 1 per step, so a run from 0 to 70 takes about 0.7 seconds.
constexpr float step_seconds = 0.01f;
constexpr int lowest_base = 100;
constexpr int highest_base = 150;

} // namespace

void XmultiScript::Start() {
    // gamead_manager opens the panel through this reference, so it finds nothing to open before
    // Start has run.
    statics.instance = this;
}

// Taking 1 off before the division puts each multiple of ten in the lower bucket: 20 gives 19 / 10
// = 1, 21 gives 20 / 10 = 2, and 70 gives 69 / 10 = 6.
int XmultiScript::bucket(float slider) {
    if (!(slider > 10)) { // NaN and everything up to 10
        return 0;
    }
    // The upper limit is applied before rounding, so a huge or infinite value never reaches the
    // conversion to int.
    const int whole = static_cast<int>(std::lround(std::min(slider, slider_top)));
    return std::clamp((whole - 1) / 10, 0, buckets - 1);
}

float XmultiScript::slider() const {
    return X_slider ? X_slider->value() : 0.0f;
}

void XmultiScript::set_slider(float value) {
    if (X_slider) {
        X_slider->set_value(value);
    }
}

void XmultiScript::stop_steps() {
    CancelInvoke("loadingnum_increament");
    CancelInvoke("loadingnum_decreament");
}

// Opening it again restarts the run: one chain of steps at a time.
void XmultiScript::show_xmulti_panel() {
    stop_steps();
    set_slider(0);
    // Range leaves out its upper bound, hence the + 1 that makes 150 possible. The base is drawn
    // once per opening and stays fixed while the multiplier changes.
    level_reward = engine::Random::Range(lowest_base, highest_base + 1);
    InvokeRepeating("loadingnum_increament", step_seconds, step_seconds);
    if (xmulty_panel) {
        xmulty_panel->SetActive(true);
    }
}

void XmultiScript::loadingnum_increament() {
    if (slider() < slider_top) {
        set_slider(slider() + 1);
    } else {
        set_slider(slider_top);
        // At the top the slider rests for one step and the downward steps take over. The cancel
        // that follows is essential: with both operations alive, each would undo the other's move.
        InvokeRepeating("loadingnum_decreament", step_seconds, step_seconds);
        CancelInvoke("loadingnum_increament");
    }
    take_bucket();
}

void XmultiScript::loadingnum_decreament() {
    if (slider() > 0) {
        set_slider(slider() - 1);
    } else {
        set_slider(0);
        InvokeRepeating("loadingnum_increament", step_seconds, step_seconds);
        CancelInvoke("loadingnum_decreament");
    }
    take_bucket();
}

void XmultiScript::take_bucket() {
    // Bucket 0 pays x2 and bucket 6 pays x8. With a slider at 35 and a base of 120, the bucket is
    // 3, the multiplier 5 and the sum 600.
    X_multy = bucket(slider());
    x_value = X_multy + 2;
    rewarded_cash = level_reward * x_value;
    if (multy_text) {
        multy_text->text = std::to_string(rewarded_cash);
    }
    for (std::size_t i = 0; i < X_values.size(); ++i) {
        const auto& value = X_values[i];
        // Child 1 exists only with at least two children. Switching every entry on each step also
        // turns off the highlight of the bucket just left.
        if (value && value->transform().childCount() > 1) {
            value->transform().GetChild(1)->gameObject().SetActive(static_cast<int>(i) == X_multy);
        }
    }
}

void XmultiScript::x_multi_video() {
    // With no network or no ad entry point the press does nothing, and the slider goes on moving.
    if (engine::Device::internetReachability() == engine::Reachability::None ||
        !NewAdsSettings_RC::statics.Instance) {
        return;
    }
    engine::Ref<XmultiScript> self = this;
    NewAdsSettings_RC::statics.Instance->ShowRewardedAd([self] {
        if (self) {
            self->after_xmulti();
        }
    });
}

void XmultiScript::after_xmulti() {
    // Read once, so the sum saved, recorded and announced is the same one.
    const int cash = rewarded_cash;
    Data_Utility::Add_Cash(cash, CoinSource::Video);
    Data_Utility::Save_And_Reload();
    // The multiplier is replaced by the latest one, while the coins add up over the payments.
    gamead_manager::statics.paid.multiplier = x_value;
    gamead_manager::statics.paid.multiplier_coins += cash;
    if (gamead_manager::statics.instance) {
        gamead_manager::statics.instance->ButtonMultiRewardSlideCallback(cash);
    }
}

void XmultiScript::close_xmulti() {
    // Ends the run before the panel goes, so no step is left to change the sum, and then hands the
    // win flow to the complete popup.
    stop_steps();
    if (xmulty_panel) {
        xmulty_panel->SetActive(false);
    }
    if (gamead_manager::statics.instance) {
        gamead_manager::statics.instance->ShowCompletePopup();
    }
}

void XmultiScript::hide_xmult_popup() {
    if (xmulty_panel) {
        xmulty_panel->SetActive(false);
    }
    if (xmult_rewarded_popup) {
        xmult_rewarded_popup->SetActive(false);
    }
}
