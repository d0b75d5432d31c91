#pragma once

#include "engine/core/Result.h"
#include "platform/ads/AdWorld.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

// An ad world the runner can play in, by the name a command line gives it.
struct NamedAdWorld {
    std::string name;
    platform::AdWorld world;
};

// The built-in worlds, the clean one first: every network fills and shows every ad, and the rest each
// take one thing away from it.
const std::vector<NamedAdWorld>& builtin_ad_worlds();

// A built-in world by name, else a JSON file in the ad world's format; a refusal names the file and the
// field.
engine::Result<NamedAdWorld> find_ad_world(std::string_view name_or_file);

// Every full-screen ad of every network is clicked through at this rate, on top of what the world says.
void set_click_rate(platform::AdWorld& world, double rate);

} // namespace app
