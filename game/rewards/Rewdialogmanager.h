#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <string>

// The notice shown for a few seconds after most rewards.
class Rewdialogmanager : public engine::Component {
public:
    struct Statics {
        engine::Ref<Rewdialogmanager> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<engine::Text> dialogText;
    float displayTime = 3.0f;
    engine::Ref<engine::GameObject> rewardCanvas;

    void Start() override;

    // A newer notice does not put off the hide of an earlier one.
    void ShowDialog(std::string message);
    void HideDialog();

    static const engine::Operations<Rewdialogmanager> operations;
};
