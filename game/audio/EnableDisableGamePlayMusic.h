#pragma once

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"

#include <array>

// Three music tracks played one at a time, in a cycle.
class EnableDisableGamePlayMusic : public engine::Component {
public:
    std::array<engine::Ref<engine::AudioSource>, 3> allSongsMM;
    int trackno = 0;

    void Start() override;
    void play_next();

    static const engine::Operations<EnableDisableGamePlayMusic> operations;

private:
    void enable_track(int index, bool enabled);
};
