#pragma once

#include "engine/core/Result.h"
#include "engine/scene/BuildList.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words on the game's buttons: one table, by the button's object name, so every screen speaks alike.
namespace content {

inline constexpr std::string_view labels_file = "labels.json";

struct ButtonLabels {
    std::map<std::string, std::string, std::less<>> words; // object name -> what the player reads
};

engine::Result<ButtonLabels> parse_button_labels(std::string_view json_text);

// A button that has no text of its own gets its words as a child text "label", sized to the button.
void label_buttons(const ButtonLabels& labels);

// Where a button that needs words sits: "MainMenu: Canvas/Allmenuobjects/menu/Play".
struct UnlabelledButton {
    std::string name;
    std::string where;
};
// The buttons of the current world that carry no text of their own, labelled or not.
std::vector<UnlabelledButton> buttons_needing_words();

// The table against what the scenes build: the first button without words, or words for no button, named
// as a content fault of the labels file.
std::optional<engine::Error> label_fault(const ButtonLabels& labels,
                                         const std::vector<UnlabelledButton>& built);

// Builds every scene of the list in a scratch launch of its own and checks the table against them.
std::optional<engine::Error> check_labels_against_scenes(const ButtonLabels& labels,
                                                         const engine::BuildList& scenes);

} // namespace content
