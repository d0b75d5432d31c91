#pragma once

#include "engine/core/Engine.h"

// Shows a popup's close button 1.5 s after the popup is enabled; it never hides it again.
class popup_cross : public engine::Component {
public:
    engine::Ref<engine::GameObject> crossbtn;

    void OnEnable() override;
    void showbtn();

    static const engine::Operations<popup_cross> operations;
};
