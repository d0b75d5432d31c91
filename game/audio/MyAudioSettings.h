#pragma once

#include "engine/core/Engine.h"

#include <string_view>

inline constexpr std::string_view kSfxKey = "SFX";
inline constexpr std::string_view kBackgroundSoundKey = "BackgroundSound";

// Seeds two sound keys with 1 and keeps their values.
class MyAudioSettings : public engine::Component {
public:
    struct Statics {
        int background = 1;
        int soundEffects = 1;
    };
    static engine::ProcessStatics<Statics> statics;

    void Awake() override;
};
