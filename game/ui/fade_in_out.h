#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

// Fades its image in, holds it for 1 s of game time and fades it out again.
class fade_in_out : public engine::Component {
public:
    struct Statics {
        engine::Ref<fade_in_out> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    float fadeDuration = 1.0f;

    void Awake() override;
    void fade();
    engine::Routine FadeIn();
    engine::Routine FadeOut();

    static const engine::Operations<fade_in_out> operations;

private:
    void set_alpha(float alpha);

    engine::Ref<engine::Image> image;
    engine::Color originalColor;
};
