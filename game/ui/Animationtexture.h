#pragma once

#include "engine/core/Engine.h"
#include "engine/media/Renderer.h"

// Scrolls its renderer's texture sideways: the offset is −`speed` × the game time since start.
class Animationtexture : public engine::Component {
public:
    float speed = 0.5f;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Renderer> material_owner; // its own material, copied once by the first call
};
