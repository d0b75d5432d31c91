#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace engine {
class Slider;
class Text;
} // namespace engine

// The reward multiplier: a slider that runs 0 -> 70 -> 0 under seven buckets (x2 to x8); a video pays the
// base times the bucket under the slider at that moment.
class XmultiScript : public engine::Component {
public:
    struct Statics {
        engine::Ref<XmultiScript> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    static constexpr int buckets = 7;
    static constexpr float slider_top = 70;

    engine::Ref<engine::GameObject> xmulty_panel;
    engine::Ref<engine::GameObject> xmult_rewarded_popup;
    engine::Ref<engine::Slider> X_slider;
    std::vector<engine::Ref<engine::GameObject>>
        X_values; // one per bucket; its second child is the highlight
    engine::Ref<engine::Text> multy_text;

    int level_reward = 0;
    int X_multy = 0;
    int x_value = 2;
    int rewarded_cash = 0;

    void Start() override;

    void show_xmulti_panel();
    void loadingnum_increament();
    void loadingnum_decreament();
    void x_multi_video();
    void after_xmulti();
    void close_xmulti();
    void hide_xmult_popup();

    // The bucket 0..6 under a slider value: 0-10, 11-20, ..., 61-70; a value off the range takes the
    // nearest bucket.
    static int bucket(float slider);

    static const engine::Operations<XmultiScript> operations;

private:
    void stop_steps();
    void take_bucket();
    void set_slider(float value);
    float slider() const;
};
