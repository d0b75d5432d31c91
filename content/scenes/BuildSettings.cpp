#include "content/scenes/BuildSettings.h"

namespace content {

engine::BuildList build_list() {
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
