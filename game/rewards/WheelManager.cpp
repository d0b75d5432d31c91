/*
 * Spins a prize wheel after a rewarded video and pays the coins of the sector it stops on. Spin
 * asks for the video, callback locks the buttons and runs the wheel, and the wheel reports its
 * sector to on_result, which pays and brings up the popup. OkWin closes the popup and unlocks the
 * buttons for another spin.
 */
#include "game/rewards/WheelManager.h"

#include "game/rewards/CoinGrant.h"
#include "mediation/entry/NewAdsSettings_RC.h"

const engine::Operations<WheelManager> WheelManager::operations{
    {"Spin", &WheelManager::Spin},
    {"callback", &WheelManager::callback},
    {"show_popup", &WheelManager::show_popup},
    {"OkWin", &WheelManager::OkWin},
    {"UpdateText", &WheelManager::UpdateText},
};

void WheelManager::Start() {
    money = 0;
    UpdateText();
    wheel.go = _Spinner;
    // Registered once in Start and not per spin, since a second registration would pay the same
    // result twice.
    wheel.AddCallback([self = engine::Ref<WheelManager>(this)](int sector) {
        if (self) {
            self->on_result(sector);
        }
    });
}

void WheelManager::Spin() {
    if (!NewAdsSettings_RC::statics.Instance) {
        engine::Debug::LogError("WheelManager: no ad entry point; the wheel stays as it is");
        return;
    }
    NewAdsSettings_RC::statics.Instance->ShowRewardedAd([self = engine::Ref<WheelManager>(this)] {
        if (self) {
            self->callback();
        }
    });
}

void WheelManager::callback() {
    if (crossbutton) {
        crossbutton->interactable = false;
    }
    if (spin) {
        spin->interactable = false;
    }
    StartCoroutine(wheel.StartNewRun());
    UpdateText();
}

void WheelManager::on_result(int sector) {
    // Sectors count from 1 and the list from 0, so sector 1 pays prizes[0]. A sector beyond the
    // list pays nothing, but the popup below still comes, because OkWin is what unlocks the
    // buttons.
    if (sector >= 1 && sector <= static_cast<int>(prizes.size())) {
        const int prize = prizes[static_cast<std::size_t>(sector - 1)];
        if (winT) {
            winT->text = "You have got " + std::to_string(prize) + " coins";
        }
        // A running total since Start, while winT names only the latest prize: after prizes of 50
        // and 100 they show 150 and 100.
        money = saturating_coin_sum(money, prize);
        grant_coins(prize, CoinSource::CoinGame, "Prize wheel");
    }
    Invoke("show_popup", 0.7f);
    UpdateText();
}

void WheelManager::UpdateText() {
    if (text) {
        text->text = "You have got " + std::to_string(money) + " Coins";
    }
    refresh_coin_labels();
}

void WheelManager::show_popup() {
    if (win) {
        win->SetActive(true);
    }
    CancelInvoke("show_popup");
}

void WheelManager::OkWin() {
    if (crossbutton) {
        crossbutton->interactable = true;
    }
    if (win) {
        win->SetActive(false);
    }
    if (spin) {
        spin->interactable = true;
    }
}
