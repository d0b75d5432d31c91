/*
 * Lists by name the banner operations that both banner slots inherit; the adaptive slot's own
 * table links to this one.
 */
#include "mediation/network2/SecondNetworkBannerSlot.h"

const engine::Operations<SecondNetworkBannerSlot> SecondNetworkBannerSlot::operations{
    {"Request_ApplovinBannerAds", &SecondNetworkBannerSlot::Request_ApplovinBannerAds},
    {"HideBannerAd", &SecondNetworkBannerSlot::HideBannerAd},
    {"DestroyBannerAd", &SecondNetworkBannerSlot::DestroyBannerAd},
    {"HideAlAdmobBothBanners", &SecondNetworkBannerSlot::HideAlAdmobBothBanners},
};
