#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <string_view>

inline constexpr std::string_view kModeIndexKey = "mode_index"; // 1 classic, 2 career
inline constexpr std::string_view kCarrerKey = "carrer";        // 1: the career mode is open

// The mode panel: classic or career.
class main_mode_selection : public engine::Component {
public:
    struct Statics {
        engine::Ref<main_mode_selection> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<engine::Button> carrer;  // child 0: its selection mark
    engine::Ref<engine::Button> classic; // child 0: its selection mark
    engine::Ref<engine::GameObject> warning;
    engine::Ref<engine::GameObject> Select_Button;
    int SaveIndex = 0;

    void Start() override;

    void select_mode(int i);
    void Mode_Selected();
    void Classic(int i);
    void back_btn();
    void close_warning();
    void unlock_carrer();

    static const engine::Operations<main_mode_selection> operations;

private:
    void career_lock_check();
};

// The selection mark of a choice button: its first child.
void show_mark(const engine::Ref<engine::Button>& button, bool on);
void show_mark(const engine::Ref<engine::GameObject>& button, bool on);
