#include "content/scenes/BuildSettings.h"

#include "game/vehicle/VehicleHooks.h"

namespace content {

engine::BuildList build_list() {
    // The scenes' car package parts run the game's own steps.
    VehicleHooks::install();
    engine::BuildList scenes;
    scenes.add("Loading", build_Loading)
        .add("MainMenu", build_MainMenu)
        .add("Classic_Mode", build_Classic_Mode)
        .add("New_Mode", build_New_Mode)
        .add("Grage1", build_Grage1)
        .add("Level1", build_Level1);
    return scenes;
}

} // namespace content
