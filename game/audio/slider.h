/*
 * Declares a component that ties a slider and two switch objects to the saved volume and mute
 * flag. The handlers are listed by name in the operations table, and the slider reference may be
 * empty.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

// The settings panel's volume slider with its sound on and off buttons.
class slider : public engine::Component {
public:
    struct Statics {
        engine::Ref<slider> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<engine::Slider> volumeslider;
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;

    void Awake() override;
    void Start() override;

    void changevolume();
    void onbtn();
    void offbtn();

    static const engine::Operations<slider> operations;

private:
    float slider_value() const;
    void show_switch(bool sound_on);
};
