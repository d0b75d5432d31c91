#include "content/scenes/SceneKit.h"

#include "game/boot/loading.h"

namespace content {

engine::GameObject& make_object(std::string name, engine::GameObject* parent, bool active) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), parent);
    object.SetActive(active);
    return object;
}

engine::Text& make_text(std::string name, engine::GameObject& parent, std::string text) {
    engine::Text& widget = make_object(std::move(name), &parent).AddComponent<engine::Text>();
    widget.text = std::move(text);
    return widget;
}

engine::Button& make_button(std::string name, engine::GameObject& parent, engine::Component& target,
                            std::string operation) {
    engine::Button& button = make_object(std::move(name), &parent).AddComponent<engine::Button>();
    button.onClick.Bind(&target, std::move(operation));
    return button;
}

engine::GameObject& make_loading_panel(engine::GameObject& parent, std::string level_name) {
    engine::GameObject& panel = make_object("loading_panel", &parent, false);
    loading& bar = panel.AddComponent<loading>();
    bar.level_name = std::move(level_name);
    bar.percentage = &make_text("percentage", panel, "0%");
    return panel;
}

} // namespace content
