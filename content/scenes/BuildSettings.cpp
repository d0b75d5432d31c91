#include "content/scenes/BuildSettings.h"

#include "game/vehicle/VehicleHooks.h"
#include "mediation/common/SceneNames.h"

#include <string>

namespace content {

void install_hooks() {
    VehicleHooks::install();
}

engine::BuildList build_list() {
    engine::BuildList list;
    list.add(std::string(scenes::Loading), build_Loading)
        .add(std::string(scenes::MainMenu), build_MainMenu)
        .add(std::string(scenes::Classic_Mode), build_Classic_Mode)
        .add(std::string(scenes::New_Mode), build_New_Mode)
        .add(std::string(scenes::Grage1), build_Grage1)
        .add("Level1", build_Level1);
    return list;
}

} // namespace content
