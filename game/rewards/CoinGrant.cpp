/*
 * Adds coin prizes to the balance, saves them and refreshes the labels that show it. The order in
 * grant_coins matters: the balance changes first, then it is saved and reloaded, and the labels
 * are written last so they show the result.
 */
#include "game/rewards/CoinGrant.h"

#include "engine/log/Debug.h"
#include "game/audio/SoundsAll.h"
#include "game/rewards/Rewdialogmanager.h"
#include "game/save/Data_Utility.h"

#include <algorithm>
#include <limits>
#include <string>

void grant_coins(int amount, CoinSource source, std::string_view prize) {
    Data_Utility::Add_Cash(amount, source);
    if (!Data_Utility::statics.instance) {
        engine::Debug::LogError("grant_coins: no save store is running; nothing was saved");
    } else {
        const bool saved = Data_Utility::statics.instance->Save_Data();
        Data_Utility::statics.instance->Load_Data(); // a failed save keeps the balance in memory
        // The dialog appears only when a store exists but its save failed; the log line and label
        // refresh below run in every case.
        if (!saved && Rewdialogmanager::statics.instance) {
            // the prize stays in the balance and goes into the next save that works
            Rewdialogmanager::statics.instance->ShowDialog(std::string(kNotSavedYet));
        }
    }
    engine::Debug::Log(std::string(prize) + ": " + std::to_string(amount) + " coins granted");
    refresh_coin_labels();
}

void refresh_coin_labels() {
    if (SoundsAll::statics.instance) {
        SoundsAll::statics.instance->update_earnings();
    }
}

int saturating_coin_sum(int total, int amount) {
    // Widened before adding, so the sum itself cannot overflow: 2147483647 + 1 gives 2147483648
    // here and is clamped back to 2147483647. Negative sums stop at the smallest int in the same
    // way.
    const long long sum = static_cast<long long>(total) + amount;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
