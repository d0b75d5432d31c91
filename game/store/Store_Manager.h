#pragma once

#include "engine/core/Engine.h"

// The car store of the menu scene.
class Store_Manager : public engine::Component {
public:
    static engine::Ref<Store_Manager> st_manager;

    engine::Ref<engine::GameObject> store_Engine_on_button;
};
