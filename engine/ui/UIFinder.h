#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <string_view>

namespace engine {

// Finds widgets for the player bot and tests. A path is the name of an active object, optionally followed
// by '/' and a path of child names below it ("MainMenu/Panel/Play").
class UIFinder {
public:
    static GameObject* FindObject(std::string_view path);

    template <class T>
    static T* Find(std::string_view path) {
        GameObject* object = FindObject(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    static Button* FindButton(std::string_view path) { return Find<Button>(path); }
};

} // namespace engine
