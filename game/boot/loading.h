#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <string>

// The percentage loading bar; its last tick runs the scene router.
class loading : public engine::Component {
public:
    std::string level_name;
    engine::Ref<engine::Text> percentage;
    int loading_value = 0;

    void OnEnable() override;

    void loadingbarsplash();
    void loadscene();
    void loadmenu();

    static const engine::Operations<loading> operations;

private:
    void show_value();
};
