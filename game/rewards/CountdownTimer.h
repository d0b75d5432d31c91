#pragma once

#include "engine/core/Engine.h"

// The 4 s countdown of a level-end panel, shown on its own object's text. On the win panel its run-out asks
// for the double-coins video.
class CountdownTimer : public engine::Component {
public:
    struct Statics {
        engine::Ref<CountdownTimer> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    float totalTime = 4;
    float currentTime = 0;
    bool timer_start = false;
    bool isWinPanel = false;
    bool isFailPanel = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void disableTimer();
    void showvideo();
    void callback();

    static const engine::Operations<CountdownTimer> operations;
};
