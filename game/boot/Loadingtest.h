#pragma once

#include "engine/core/Engine.h"

// Goes straight on to the next scene of the build list.
class Loadingtest : public engine::Component {
public:
    void Start() override;
};
