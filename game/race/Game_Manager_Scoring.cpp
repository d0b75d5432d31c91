#include "engine/ui/Text.h"
#include "game/race/Game_Manager.h"

#include <charconv>

namespace {

struct ComboBand {
    int from;
    int multiplier;
    const char* label;
};
// Highest first: the first band the chain has reached applies.
constexpr ComboBand combo_bands[] = {{400, 5, "5X"}, {300, 4, "4X"}, {200, 3, "3X"}, {100, 2, "COMBO"}};

constexpr int plain_chain = 100; // a shorter chain banks at 1x
constexpr float bank_delay = 8.0f;
constexpr float bank_step = 0.5f;
constexpr float red_out_end = 3.0f;
constexpr float red_out_step = 0.3f;

// The display takes the number without allocating: it fits the string's own buffer.
void show_number(engine::Text& text, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.text.assign(digits, end);
}

} // namespace

void Game_Manager::set_skid_text(int value) {
    if (skid_text) {
        show_number(*skid_text, value);
    }
}

void Game_Manager::skid_counter() {
    if (statics.skid_points <= temp_skid) {
        return;
    }
    isSkid = true;
    object_status(driftBg, true);
    temp_skid = statics.skid_points;
    for (const ComboBand& band : combo_bands) {
        if (statics.skid_points >= band.from) {
            combo_Multiply_Value = band.multiplier;
            if (comboText && comboText->text != band.label) {
                comboText->text = band.label;
            }
            break;
        }
    }
    set_skid_text(statics.skid_points);
    StopCoroutine("skid_CountDelay");
    delay_counter = 0;
}

void Game_Manager::skid_zero() {
    if (temp_skid > 0 && isSkid) {
        isSkid = false;
        StartCoroutine("skid_CountDelay");
    }
}

// Banks the chain 16 frames after the slide ended, unless it resumes first.
engine::Routine Game_Manager::skid_CountDelay() {
    while (delay_counter < bank_delay) {
        delay_counter += bank_step;
        co_await engine::NextFrame{};
    }
    if (statics.skid_points < plain_chain) {
        combo_Multiply_Value = 1;
    }
    Totalskid_points += statics.skid_points * combo_Multiply_Value;
    total_skid_points();
    statics.skid_points = 0;
    temp_skid = 0;
    delay_counter = 0;
    if (comboText) {
        comboText->text.clear();
    }
    if (skid_text) {
        skid_text->text.clear();
    }
    combo_Multiply_Value = 1;
}

void Game_Manager::total_skid_points() {
    if (Totalskid_text) {
        show_number(*Totalskid_text, Totalskid_points);
    }
    if (skid_text) {
        skid_text->text.clear();
    }
    object_status(driftBg, false);
}

void Game_Manager::skid_zero_Red() {
    if (skid_text) {
        skid_text->color = engine::Color(1, 0, 0, 1);
    }
    set_skid_text(statics.skid_points);
    StartCoroutine("redDelay");
}

// A crash shows the chain in red, then throws it away on the 11th frame.
engine::Routine Game_Manager::redDelay() {
    float counter = red_out_step;
    while (counter < red_out_end) {
        co_await engine::NextFrame{};
        counter += red_out_step;
    }
    if (skid_text) {
        skid_text->color = engine::Color(1, 1, 1, 1);
        skid_text->text.clear();
    }
    statics.skid_points = 0;
}
