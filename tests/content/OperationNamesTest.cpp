// Every operation name that content binds or code passes as a literal resolves in its target's table, so a
// misspelt name fails here rather than only on the path that runs it.
#include "content/scenes/BuildSettings.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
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

} // namespace
