/*
 * Offers scene-callable steps around a loading run: a counter that switches the overlay on, two
 * banner layouts, an interstitial request and the hiding of one MREC view. Start loads the counter
 * from the preferences; the other steps share no state with it.
 */
#include "mediation/pacing/bexorads.h"

#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/pacing/BannerLayout.h"

#include <limits>

engine::ProcessStatics<bexorads::Statics> bexorads::statics;

const engine::Operations<bexorads> bexorads::operations{
    {"CallbackadScript", &bexorads::CallbackadScript},
    {"callonloading10percent", &bexorads::callonloading10percent},
    {"callAdonloading70percent", &bexorads::callAdonloading70percent},
    {"callAdonloading90percent", &bexorads::callAdonloading90percent},
    {"callThisAfterLoadingHundredpercent", &bexorads::callThisAfterLoadingHundredpercent},
};

void bexorads::Start() {
    on_back_Ad_counter = engine::Prefs::GetInt(kOnBackAdCounterKey);
    statics.instance = this;
}

void bexorads::CallbackadScript() {
    // From 0 the overlay comes on at every second call: the first makes it 1, the second shows and
    // resets to 0. A start of 2 or more only climbs and stops at the int maximum.
    if (on_back_Ad_counter == 1) {
        on_back_Ad_counter = 0;
        if (loading_for_ads) {
            loading_for_ads->SetActive(true);
        }
    } else if (on_back_Ad_counter < std::numeric_limits<int>::max()) { // the start value is stored data
        ++on_back_Ad_counter;
    }
}

void bexorads::callonloading10percent() {
    BannerLayout::menu_dialog();
}

void bexorads::callAdonloading70percent() {
    if (NewAdsSettings_RC::statics.Instance) {
        NewAdsSettings_RC::statics.Instance->ShowInterstitialAd();
    }
}

// Leaves the second network's MREC to the hide_mrec call inside menu_plain.
void bexorads::callAdonloading90percent() {
    BannerLayout::hide_first_network_mrec();
}

void bexorads::callThisAfterLoadingHundredpercent() {
    BannerLayout::menu_plain();
}
