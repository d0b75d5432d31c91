#include "game/rewards/CoinGrant.h"

#include "engine/log/Debug.h"
#include "game/audio/SoundsAll.h"
#include "game/save/Data_Utility.h"

#include <algorithm>
#include <limits>
#include <string>

void grant_coins(int amount, CoinSource source, std::string_view prize) {
    Data_Utility::Add_Cash(amount, source);
    Data_Utility::Save_And_Reload();
    engine::Debug::Log(std::string(prize) + ": " + std::to_string(amount) + " coins granted");
    refresh_coin_labels();
}

void refresh_coin_labels() {
    if (SoundsAll::statics.instance) {
        SoundsAll::statics.instance->update_earnings();
    }
}

int saturating_coin_sum(int total, int amount) {
    const long long sum = static_cast<long long>(total) + amount;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
