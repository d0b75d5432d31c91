/*
 * Plays a carousel of coin panels after a rewarded video and pays the prize of the panel that
 * stands out at the end. The video's callback locks the buttons and draws a step count,
 * DelayedLoop moves the reel, runthiscode reads the prize, and showDialog announces and pays it.
 * The stages hand their results on through tempNo and SlideSpincoins and start one another by
 * operation name, so those names must match the table below. The buttons stay locked until
 * closeDialog.
 */
#include "game/rewards/SlideSpinManager.h"

#include "engine/ui/Image.h"
#include "game/rewards/CoinGrant.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "platform/carousel/ScrollSnap.h"

#include <charconv>

const engine::Operations<SlideSpinManager> SlideSpinManager::operations{
    {"startSpin", &SlideSpinManager::startSpin},
    {"callback_", &SlideSpinManager::callback_},
    {"DelayedLoop", &SlideSpinManager::DelayedLoop},
    {"startRandomSpining", &SlideSpinManager::startRandomSpining},
    {"runthiscode", &SlideSpinManager::runthiscode},
    {"showDialog", &SlideSpinManager::showDialog},
    {"closeDialog", &SlideSpinManager::closeDialog},
};

namespace {

void set_interactable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) {
        button->interactable = on;
    }
}

// Compares the squared distance to (0, 0, 0, 1) with a tiny limit, so float rounding does not
// matter. Black at alpha 0.5 gives 0.25 and does not match.
bool is_opaque_black(const engine::Color& c) {
    const float dr = c.r;
    const float dg = c.g;
    const float db = c.b;
    const float da = c.a - 1.0f;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

} // namespace

std::optional<int> SlideSpinManager::ParsePrize(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt; // no sign: a prize never takes coins
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars succeeds on the leading digits alone, so without the test on stop "2.5" would
    // read as 2. A number too large for int comes back as an error.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

void SlideSpinManager::startSpin() {
    if (!NewAdsSettings_RC::statics.Instance) {
        engine::Debug::LogError("SlideSpinManager: no ad entry point; the reel stays as it is");
        return;
    }
    // The screen may be gone when the video ends, so the callback tests its reference first.
    NewAdsSettings_RC::statics.Instance->ShowRewardedAd([self = engine::Ref<SlideSpinManager>(this)] {
        if (self) {
            self->callback_();
        }
    });
}

// The buttons are locked here and not in startSpin, so the screen stays usable if the video never
// calls back.
void SlideSpinManager::callback_() {
    set_interactable(crossbutton, false);
    set_interactable(start, false);
    startRandomSpining(0);
}

void SlideSpinManager::startRandomSpining(int) {
    // The upper bound is exclusive, giving 30 to 49 steps; at 0.05 s each the reel runs for
    // roughly 1.5 to 2.5 seconds.
    tempNo = engine::Random::Range(30, 50);
    StartCoroutine("DelayedLoop");
}

engine::Routine SlideSpinManager::DelayedLoop() {
    auto* carousel = engine::Object::FindObjectOfType<platform::carousel::ScrollSnap>();
    if (carousel == nullptr) {
        engine::Debug::LogWarning("SlideSpinManager: no carousel in the scene; the reel does not move");
    }
    engine::Ref<platform::carousel::ScrollSnap> reel(carousel);
    for (int i = 0; i < tempNo; ++i) {
        engine::Debug::Log("Iteration: " + std::to_string(i));
        // Tested on every step, because the carousel can be destroyed during a wait. Without one
        // the loop still runs its time and goes on to the prize.
        if (reel) {
            reel->NextPanel();
        }
        co_await engine::WaitForSeconds{0.05f};
    }
    Invoke("runthiscode", 0.5f);
}

void SlideSpinManager::runthiscode() {
    // Cleared first so that a spin with no readable panel gives 0 and not the prize of the spin
    // before.
    SlideSpincoins = 0;
    for (const engine::Ref<engine::GameObject>& panel : scrollbuttons) {
        const engine::Image* image = panel ? panel->GetComponent<engine::Image>() : nullptr;
        // Panels in opaque black are passed over; the prize comes from one in another colour. If
        // several qualify, the last in the list wins, as each overwrites the value.
        if (image == nullptr || is_opaque_black(image->color)) {
            continue;
        }
        const engine::Transform* label =
            panel->transform().childCount() > 1 ? panel->transform().GetChild(1) : nullptr;
        const engine::Text* text =
            label != nullptr ? label->gameObject().GetComponent<engine::Text>() : nullptr;
        if (text == nullptr) {
            engine::Debug::LogWarning("SlideSpinManager: panel \"" + panel->name() + "\" has no prize text");
            continue;
        }
        engine::Debug::Log("coins appeared" + text->text);
        const std::optional<int> value = ParsePrize(text->text);
        if (!value) {
            engine::Debug::LogWarning("SlideSpinManager: panel \"" + panel->name() + "\" holds \"" +
                                      text->text + "\", not a whole number; passed over");
            continue;
        }
        SlideSpincoins = *value;
    }
    Invoke("showDialog", 0.5f);
}

void SlideSpinManager::showDialog() {
    if (reward_dialog) {
        reward_dialog->SetActive(true);
    }
    if (coinstext) {
        coinstext->text = "You have got " + std::to_string(SlideSpincoins) + " Coins";
    }
    // The payment does not depend on the dialog or the label being set.
    grant_coins(SlideSpincoins, CoinSource::CoinGame, "Slide spin");
}

// Undoes the lock made in callback_; until it runs, neither button can be pressed.
void SlideSpinManager::closeDialog() {
    set_interactable(start, true);
    set_interactable(crossbutton, true);
}
