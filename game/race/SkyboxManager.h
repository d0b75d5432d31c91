#pragma once

#include "engine/core/Engine.h"
#include "engine/media/Material.h"

#include <memory>
#include <vector>

// Gives each level a sky of its own, in turn from the list.
class SkyboxManager : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> skyboxMaterials;
    int currentSkyboxIndex = 0;

    void Start() override;
};
