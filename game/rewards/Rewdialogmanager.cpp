#include "game/rewards/Rewdialogmanager.h"

#include "engine/ui/Text.h"

engine::ProcessStatics<Rewdialogmanager::Statics> Rewdialogmanager::statics;

const engine::Operations<Rewdialogmanager> Rewdialogmanager::operations{
    {"ShowDialog", &Rewdialogmanager::ShowDialog},
    {"HideDialog", &Rewdialogmanager::HideDialog},
};

void Rewdialogmanager::Start() {
    statics.instance = this;
}

// A newer notice does not cancel the older one's hide, so it may go early.
void Rewdialogmanager::ShowDialog(std::string message) {
    if (rewardCanvas) {
        rewardCanvas->SetActive(true);
    }
    if (dialogText) {
        dialogText->text = std::move(message);
    }
    Invoke("HideDialog", displayTime);
}

void Rewdialogmanager::HideDialog() {
    if (rewardCanvas) {
        rewardCanvas->SetActive(false);
    }
}
