#include "content/scenes/BuildSettings.h"

#include "content/ContentData.h"
#include "content/scenes/Labels.h"
#include "game/boot/SceneNames.h"
#include "game/vehicle/VehicleHooks.h"

#include <string>

namespace content {

namespace {

// Every scene's buttons read in the words of the label table.
std::function<void()> labelled(void (*build)()) {
    return [build] {
        build();
        if (const auto& data = ContentData::embedded()) {
            label_buttons(data->labels);
        }
    };
}

} // namespace

engine::BuildList build_list() {
    // The scenes' car package parts run the game's own steps.
    VehicleHooks::install();
    engine::BuildList list;
    list.add(std::string(scenes::Loading), labelled(build_Loading))
        .add(std::string(scenes::MainMenu), labelled(build_MainMenu))
        .add(std::string(scenes::Classic_Mode), labelled(build_Classic_Mode))
        .add(std::string(scenes::New_Mode), labelled(build_New_Mode))
        .add(std::string(scenes::Grage1), labelled(build_Grage1))
        .add("Level1", labelled(build_Level1));
    return list;
}

} // namespace content
