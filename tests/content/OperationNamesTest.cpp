// Every operation name that content binds or code passes as a literal resolves in its target's table, and
// every object that code finds by name, tag or type at run time is there when it looks, so a misspelt or
// misplaced name fails here rather than only on the path that runs it.
#include "content/scenes/BuildSettings.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFinder.h"
#include "game/cutscene/Cut_Scene_Controller.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "game/race/Lap_System.h"
#include "game/rewards/SlideSpinManager.h"
#include "mediation/common/SceneNames.h"
#include "platform/carousel/ScrollSnap.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "tests/support/TestProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::OperationTable;

std::string unresolved(const engine::Ref<engine::Component>& target, const std::string& operation) {
    if (!target) {
        return "no target for " + operation;
    }
    const OperationTable* table = target->componentType().operations;
    if (table != nullptr && table->find(operation) != nullptr) {
        return "";
    }
    return target->componentType().name + " has no " + operation;
}

struct Walk {
    std::string scene;
    std::vector<std::string> faults;
};

template <class Bindings>
void check(const Bindings& bindings, const GameObject& object, Walk& walk) {
    for (const auto& binding : bindings) {
        if (auto fault = unresolved(binding.target, binding.operation); !fault.empty()) {
            walk.faults.push_back(walk.scene + ": " + object.name() + ": " + fault);
        }
    }
}

bool check_widgets(GameObject& object, void* context) {
    auto& walk = *static_cast<Walk*>(context);
    for (const engine::Button* button : object.GetComponents<engine::Button>()) {
        check(button->onClick.bindings(), object, walk);
    }
    for (const engine::Slider* slider : object.GetComponents<engine::Slider>()) {
        check(slider->onValueChanged.bindings(), object, walk);
    }
    for (const engine::Dropdown* dropdown : object.GetComponents<engine::Dropdown>()) {
        check(dropdown->onValueChanged.bindings(), object, walk);
    }
    return false;
}

TEST(OperationNames, EveryBoundWidgetOperationResolvesInEveryScene) {
    engine::TestProcess process;
    process.options().scenes = content::build_list();
    process.relaunch();
    const int scenes = engine::SceneManager::sceneCount();
    ASSERT_GT(scenes, 0);
    std::vector<std::string> faults;
    for (int index = 0; index < scenes; ++index) {
        engine::SceneManager::LoadScene(index);
        process->step();
        Walk walk{engine::SceneManager::GetActiveScene().name(), {}};
        process->world().visit_all(check_widgets, &walk);
        faults.insert(faults.end(), walk.faults.begin(), walk.faults.end());
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// The table of the class whose members a source defines: the file is named after its class, or after the
// class and a facet ("Game_Manager_States.cpp", "CarCamera_Game.cpp").
const OperationTable* table_of(const std::filesystem::path& file, std::string& class_name) {
    class_name = file.stem().string();
    for (;;) {
        if (const OperationTable* table = OperationTable::of_class(class_name)) {
            return table;
        }
        const auto facet = class_name.rfind('_');
        if (facet == std::string::npos || facet == 0) {
            class_name = file.stem().string();
            return nullptr;
        }
        class_name.erase(facet);
    }
}

// A literal name given to a call on the component itself resolves in that component class's table. A call on
// another object's component cannot be typed from the text: its name must at least be some class's operation.
TEST(OperationNames, EveryLiteralNameInCodeResolvesInItsClassTable) {
    static const std::regex call(
        R"re((->|\.)?\s*\b(Invoke|InvokeRepeating|CancelInvoke|IsInvoking|StartCoroutine|StopCoroutine)\(\s*"([^"]*)")re");
    std::vector<std::string> faults;
    int checked = 0;
    for (const char* folder : {"game", "mediation", "content"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(VELMORA_SOURCE_DIR) / folder)) {
            const auto& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") {
                continue;
            }
            std::ifstream in(path);
            std::stringstream buffer;
            buffer << in.rdbuf();
            const std::string text = buffer.str();
            std::string owner;
            const OperationTable* table = table_of(path, owner);
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
                const std::string name = (*it)[3].str();
                const bool on_other = (*it)[1].matched;
                const bool resolves = on_other ? OperationTable::is_known(name)
                                               : table != nullptr && table->find(name) != nullptr;
                ++checked;
                if (!resolves) {
                    faults.push_back(path.lexically_relative(VELMORA_SOURCE_DIR).string() + ": " +
                                     (*it)[2].str() + "(\"" + name + "\") not in " +
                                     (on_other ? std::string("any table") : owner));
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// What the race found by name and tag, once the countdown has handed over to it: every reference it holds.
std::vector<std::string> empty_race_references(bool flag_level) {
    std::vector<std::string> faults;
    for (const Lap_System* lap : engine::Object::FindObjectsOfType<Lap_System>()) {
        const std::string car = lap->gameObject().name() + ": ";
        if (!lap->wrongWayImage || !lap->wrongWayImage_Comp || !lap->wrongWayAnim_Comp) {
            faults.push_back(car + std::string(Lap_System::wrong_way_name));
        }
        if (lap->isPlayer && !lap->finish_line) {
            faults.push_back(car + std::string(Lap_System::finish_line_name));
        }
        if (flag_level && !lap->Totalflag_text) {
            faults.push_back(car + std::string(Lap_System::flag_counter_name));
        }
    }
    for (const AICarController* ai : engine::Object::FindObjectsOfType<AICarController>()) {
        if (!ai->waypointsContainer) {
            faults.push_back(ai->gameObject().name() + ": its route");
        }
    }
    const Game_Manager& hub = *Game_Manager::statics.instance;
    if (const auto* intro =
            hub.Start_cutscene ? hub.Start_cutscene->GetComponent<Cut_Scene_Controller>() : nullptr;
        intro == nullptr || !intro->playerCar) {
        faults.emplace_back("intro: the car tagged Player");
    }
    return faults;
}

// Each level of both gameplay scenes, played as the player starts it: launch, the objective's start, the
// intro and the countdown. Nothing the race looks up may be missing then, nor logged as not found.
TEST(SceneLookups, EveryLevelFindsWhatItsRaceLooksUp) {
    engine::TestProcess process;
    process.options().scenes = content::build_list();
    process.relaunch();
    struct Mode {
        int index;
        std::string_view key;
        std::string_view scene;
        int levels;
    };
    for (const Mode& mode : {Mode{2, kCarrerLvlNoKey, scenes::Classic_Mode, Game_Manager::career_levels},
                             Mode{1, kClassicModeKey, scenes::New_Mode, Game_Manager::classic_maps}}) {
        for (int level = 0; level < mode.levels; ++level) {
            const std::string where = std::string(mode.scene) + " level " + std::to_string(level);
            SCOPED_TRACE(where);
            engine::Prefs::SetInt(kModeIndexKey, mode.index);
            engine::Prefs::SetInt(mode.key, level);
            Menu_Manager::statics.modeSelectionInt = 1;
            engine::SceneManager::LoadScene(mode.scene);
            process->log().clear();
            process->run_seconds(1.5);
            engine::Button* start =
                engine::UIFinder::FindButton(mode.index == 2 ? "objective_" + std::to_string(level) + "/start"
                                                             : "Canvas/classic_Obj/start");
            ASSERT_TRUE(start != nullptr && start->Click());
            const Game_Manager& hub = *Game_Manager::statics.instance;
            ASSERT_TRUE(process->run_until(
                [&] { return hub.player_car() != nullptr && hub.player_car()->engineRunning; }, 60 * 15));
            std::vector<std::string> faults =
                empty_race_references(hub.current_Level_Type == Game_Manager::LevelType::flagCollection);
            for (const engine::LogLine& line : process->log().lines()) {
                if (line.text.find("Not Found") != std::string::npos) {
                    faults.push_back("logged: " + line.text);
                }
            }
            EXPECT_EQ(faults, std::vector<std::string>{});
        }
    }
}

// The slide spin's reel finds its carousel by type when it spins: the carousel must be on its screen.
TEST(SceneLookups, TheSlideSpinFindsItsCarousel) {
    engine::TestProcess process;
    process.options().scenes = content::build_list();
    process.relaunch();
    engine::SceneManager::LoadScene(scenes::MainMenu);
    process->step();
    std::vector<const SlideSpinManager*> spins;
    process->world().visit_all(
        [](engine::GameObject& object, void* found) {
            if (const auto* spin = object.GetComponent<SlideSpinManager>()) {
                static_cast<std::vector<const SlideSpinManager*>*>(found)->push_back(spin);
            }
            return false;
        },
        &spins);
    ASSERT_FALSE(spins.empty());
    for (const SlideSpinManager* spin : spins) {
        EXPECT_NE(spin->gameObject().GetComponent<platform::carousel::ScrollSnap>(), nullptr);
    }
}

} // namespace
