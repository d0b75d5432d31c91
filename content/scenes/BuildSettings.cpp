/*
 * Wraps the scene builders so that the label table is applied once a scene's objects exist, and
 * lists them under the names they load by, in index order.
 */
#include "content/scenes/BuildSettings.h"

#include "content/ContentData.h"
#include "content/scenes/Labels.h"
#include "game/vehicle/VehicleHooks.h"
#include "mediation/common/SceneNames.h"

#include <string>

namespace content {

namespace {

// Every scene's buttons read in the words of the label table.
std::function<void()> labelled(void (*build)()) {
    return [build] {
        build();
        // Runs after build() because the buttons must exist first; if the data could not be read,
        // the relabelling is skipped.
        if (const auto& data = ContentData::embedded()) {
            label_buttons(data->labels);
        }
    };
}

} // namespace

void install_hooks() {
    VehicleHooks::install();
}

engine::BuildList build_list() {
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
