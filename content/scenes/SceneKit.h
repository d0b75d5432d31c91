#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

// Small builders for the widgets that every scene's panels are made of.
namespace content {

engine::GameObject& make_object(std::string name, engine::GameObject* parent = nullptr, bool active = true);
engine::Text& make_text(std::string name, engine::GameObject& parent, std::string text);
// A button that runs `operation` of `target` when clicked.
engine::Button& make_button(std::string name, engine::GameObject& parent, engine::Component& target,
                            std::string operation);
// Places a widget on the part of its parent between two corners (fractions from the lower left).
engine::GameObject& place(engine::GameObject& widget, engine::Vector2 low, engine::Vector2 high);
// A text at its place, sized for a phone held sideways.
engine::Text& make_label(std::string name, engine::GameObject& parent, std::string text, engine::Vector2 low,
                         engine::Vector2 high, int size,
                         engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A dialog's dark card between two corners of its parent, so that its texts read over the game behind it.
engine::GameObject& make_card(engine::GameObject& dialog, engine::Vector2 low, engine::Vector2 high);
// The car's paint, one of the palette's by its place in the cars file.
void paint_car(engine::GameObject& car, std::size_t index);
// An inactive panel whose percentage bar, once shown, counts to 100 and runs the scene router.
engine::GameObject& make_loading_panel(engine::GameObject& parent, std::string level_name);

} // namespace content
