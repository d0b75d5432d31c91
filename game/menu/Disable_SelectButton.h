#pragma once

#include "engine/core/Engine.h"

#include <vector>

// Keeps one outline lit in a grid of buttons.
class Disable_SelectButton : public engine::Component {
public:
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    engine::Ref<engine::GameObject> _SelectButton;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    std::vector<engine::Ref<engine::GameObject>> _Outlines;

    void OnEnable() override { clear(); }
    void OnDisable() override { clear(); }
    void Level_Click(int lvl);

    static const engine::Operations<Disable_SelectButton> operations;

private:
    void clear();
};
