#pragma once

#include "engine/core/GameObject.h"

struct AdSettings;

namespace content {

// The hub's object with every manager, coordinator and slot manager of the ad layer on objects under it, so
// that they all survive with the hub; their editor values come from the ad settings. Returns the hub's
// object.
engine::GameObject& build_ad_objects();
engine::GameObject& build_ad_objects(const AdSettings& settings);

} // namespace content
