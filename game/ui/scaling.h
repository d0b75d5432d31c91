#pragma once

#include "engine/core/Engine.h"

// An endless slow squeeze of its own scale.
class scaling : public engine::Component {
public:
    void Start() override;
};
