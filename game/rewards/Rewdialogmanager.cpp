/*
 * Shows a message on a canvas reached through the shared instance, and hides it again after
 * displayTime.
 */
#include "game/rewards/Rewdialogmanager.h"

engine::ProcessStatics<Rewdialogmanager::Statics> Rewdialogmanager::statics;

const engine::Operations<Rewdialogmanager> Rewdialogmanager::operations{
    {"ShowDialog", &Rewdialogmanager::ShowDialog},
    {"HideDialog", &Rewdialogmanager::HideDialog},
};

void Rewdialogmanager::Start() {
    statics.instance = this;
}

void Rewdialogmanager::ShowDialog(std::string message) {
    if (rewardCanvas) {
        rewardCanvas->SetActive(true);
    }
    if (dialogText) {
        dialogText->text = std::move(message);
    }
    // Each call plans its own hide: with 3 s, a notice shown 2 s after another has about 1 s left.
    Invoke("HideDialog", displayTime);
}

void Rewdialogmanager::HideDialog() {
    if (rewardCanvas) {
        rewardCanvas->SetActive(false);
    }
}
