/*
 * Runs a fade as two chained routines: `fade` starts `FadeIn`, which holds the full image and then
 * starts `FadeOut` by name. Both scale the alpha that `Awake` read from the image, so a
 * half-transparent image returns to its own level and not to 1.
 */
#include "game/ui/fade_in_out.h"

#include <algorithm>

engine::ProcessStatics<fade_in_out::Statics> fade_in_out::statics;

const engine::Operations<fade_in_out> fade_in_out::operations{
    {"fade", &fade_in_out::fade},
    {"FadeIn", &fade_in_out::FadeIn},
    {"FadeOut", &fade_in_out::FadeOut},
};

void fade_in_out::Awake() {
    statics.instance = this;
    image = GetComponent<engine::Image>();
    if (image) {
        originalColor = image->color;
    } else {
        engine::Debug::LogError("fade_in_out: no image on \"" + name() + "\"");
    }
}

void fade_in_out::fade() {
    StartCoroutine("FadeIn");
}

void fade_in_out::set_alpha(float alpha) {
    if (image) {
        image->color.a = alpha;
    }
}

engine::Routine fade_in_out::FadeIn() {
    set_alpha(0.0f);
    // With an original alpha of 0.8 and a duration of 1, t = 0.25 gives 0.2. A duration of 0 skips
    // the loop, so nothing is divided by it.
    for (float t = 0.0f; t < fadeDuration; t += engine::Time::deltaTime()) {
        set_alpha(std::min(t / fadeDuration, 1.0f) * originalColor.a);
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing its last value, so the exact end alpha is set here.
    set_alpha(originalColor.a);
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine("FadeOut");
}

engine::Routine fade_in_out::FadeOut() {
    set_alpha(originalColor.a);
    for (float t = 0.0f; t < fadeDuration; t += engine::Time::deltaTime()) {
        set_alpha(originalColor.a * (1.0f - std::min(t / fadeDuration, 1.0f)));
        co_await engine::NextFrame{};
    }
    set_alpha(0.0f);
}
