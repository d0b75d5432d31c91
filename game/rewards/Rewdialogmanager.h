#pragma once

#include "engine/core/Engine.h"

#include <string>

namespace engine {
class Text;
}

// The notice that most rewards show for a few seconds.
class Rewdialogmanager : public engine::Component {
public:
    struct Statics {
        engine::Ref<Rewdialogmanager> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<engine::Text> dialogText;
    float displayTime = 3;
    engine::Ref<engine::GameObject> rewardCanvas;

    void Start() override;

    void ShowDialog(std::string message);
    void HideDialog();

    static const engine::Operations<Rewdialogmanager> operations;
};
