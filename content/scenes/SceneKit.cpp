/*
 * Makes objects with ready-set components, each builder resting on a simpler one: texts, buttons
 * and loading panels start from make_object, a label is a text with a place, and a card is a place
 * with an image. Most hand back a reference to what they made, so that the caller can go on wiring
 * it.
 */
#include "content/scenes/SceneKit.h"

#include "engine/media/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/loading.h"
#include "platform/vehicle/CarShapes.h"

#include <memory>

namespace content {

namespace {

constexpr engine::Color card_color{0.08f, 0.1f, 0.16f, 0.88f};

} // namespace

engine::GameObject& make_object(std::string name, engine::GameObject* parent, bool active) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), parent);
    object.SetActive(active);
    return object;
}

engine::Text& make_text(std::string name, engine::GameObject& parent, std::string text) {
    engine::Text& widget = make_object(std::move(name), &parent).AddComponent<engine::Text>();
    widget.text = std::move(text);
    widget.color = engine::Color::white(); // the panels are dark
    return widget;
}

engine::Button& make_button(std::string name, engine::GameObject& parent, engine::Component& target,
                            std::string operation) {
    engine::Button& button = make_object(std::move(name), &parent).AddComponent<engine::Button>();
    // The action is kept as a target and a name, so the compiler won't notice when an operation is
    // renamed and its string here is not.
    button.onClick.Bind(&target, std::move(operation));
    return button;
}

engine::GameObject& place(engine::GameObject& widget, engine::Vector2 low, engine::Vector2 high) {
    engine::RectTransform& rect = widget.AddComponent<engine::RectTransform>();
    rect.anchorMin = low;
    rect.anchorMax = high;
    // With no extra size the widget fills exactly the span between its anchors: from 0.3 to 0.7 it
    // takes 40 percent of the parent's width, whatever the screen.
    rect.sizeDelta = {0, 0};
    return widget;
}

engine::Text& make_label(std::string name, engine::GameObject& parent, std::string text, engine::Vector2 low,
                         engine::Vector2 high, int size, engine::TextAnchor alignment) {
    engine::Text& widget = make_text(std::move(name), parent, std::move(text));
    place(widget.gameObject(), low, high);
    widget.fontSize = size;
    widget.alignment = alignment;
    return widget;
}

engine::GameObject& make_card(engine::GameObject& dialog, engine::Vector2 low, engine::Vector2 high) {
    place(dialog, low, high);
    dialog.AddComponent<engine::Image>().color = card_color;
    return dialog;
}

void paint_car(engine::GameObject& car, std::size_t index) {
    // Each call makes a new material, so recolouring one car through it leaves the others as they
    // are.
    auto paint = std::make_shared<engine::Material>();
    paint->name = "paint" + std::to_string(index);
    paint->color = CarShapes::paint_of(index);
    car.AddComponent<engine::Renderer>().sharedMaterial = std::move(paint);
}

engine::GameObject& make_loading_panel(engine::GameObject& parent, std::string level_name) {
    // The panel is made inactive before its script is added, so the level name and the percentage
    // text are in place by the time it is shown.
    engine::GameObject& panel = make_object("loading_panel", &parent, false);
    loading& bar = panel.AddComponent<loading>();
    bar.level_name = std::move(level_name);
    bar.percentage = &make_text("percentage", panel, "0%");
    return panel;
}

} // namespace content
