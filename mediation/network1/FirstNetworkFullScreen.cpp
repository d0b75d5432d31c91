/*
 * Runs the life of one held full-screen ad for a manager that supplies its fields through virtual
 * accessors. request() passes its checks and starts the SDK load, load_completed() stores the ad,
 * and RegisterEventHandlers() ties its events back to the manager. A close leads to the next
 * request, directly or through the SDK executor, while a failed show leads to a delayed one. The
 * ad must be marked finished before a close requests again, because request() leaves an ad on
 * screen alone. Interstitial and rewarded ads also switch a guard flag in the hub's statics.
 */
#include "mediation/network1/FirstNetworkFullScreen.h"

#include "mediation/common/AdGates.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/RetryBackoff.h"
#include "platform/ads/AdKinds.h"

#include <algorithm>

using platform::network1::FullScreenAd;
using platform::network1::PaidValue;
using platform::network1::Sdk;
using platform::network1::SdkError;
using platform::network1::TestUnits;

// The managers' own operation tables name this one as their base table, which adds DestroyAd to
// their operations.
const engine::Operations<FirstNetworkFullScreen> FirstNetworkFullScreen::operations{
    {"DestroyAd", &FirstNetworkFullScreen::DestroyAd},
};

// The initializers are positional: the thirteen texts must keep the order of the fields in Texts,
// since two swapped strings would still compile and log the wrong event.
const FirstNetworkFullScreen::Format FirstNetworkFullScreen::app_open_format{
    Kind::AppOpen,
    {"Requesting App Open ad.", "Loading app open ad.", "Destroying app open ad.",
     "App open ad loaded with response : ", "App open ad failed to load an ad with error : ",
     "Unexpected error: App open ad load event fired with  null ad and null error.", "App open ad paid",
     "App open ad recorded an impression.", "App open ad was clicked.",
     "App open ad full screen content opened.", "App open ad full screen content closed.",
     "App open ad failed to open full screen content with error : ", "App open ad is not ready yet."},
    &Sdk::load_app_open,
    TestUnits::app_open,
    "RequestAndLoadAppOpenAd",
};

// The last entry is handed to Invoke for a retry, so it must match the name in the operations
// table of each manager that uses this format.
const FirstNetworkFullScreen::Format FirstNetworkFullScreen::interstitial_format{
    Kind::Interstitial,
    {"Requesting Interstitial ad.", "Loading interstitial ad.", "Destroying interstitial ad.",
     "Interstitial ad loaded with response : ", "Interstitial ad failed to load an ad with error : ",
     "Unexpected error: Interstitial load event fired with null ad and null error.", "Interstitial ad paid",
     "Interstitial ad recorded an impression.", "Interstitial ad was clicked.",
     "Interstitial ad full screen content opened.", "Interstitial ad full screen content closed.",
     "Interstitial ad failed to open full screen content with error : ", "Interstitial ad is not ready yet."},
    &Sdk::load_interstitial,
    TestUnits::interstitial,
    "RequestAndLoadInterstitialAd",
};

const FirstNetworkFullScreen::Format FirstNetworkFullScreen::rewarded_format{
    Kind::Rewarded,
    {"Requesting Rewarded ad.", "Loading rewarded ad.", "Destroying rewarded ad.",
     "Rewarded ad loaded with response : ", "Rewarded ad failed to load an ad with error : ",
     "Unexpected error: Rewarded load event fired with null ad and null error.", "Rewarded ad paid",
     "Rewarded ad recorded an impression.", "Rewarded ad was clicked.",
     "Rewarded ad full screen content opened.", "Rewarded ad full screen content closed.",
     "Rewarded ad failed to open full screen content with error : ", "Rewarded ad is not ready yet."},
    &Sdk::load_rewarded,
    TestUnits::rewarded,
    "RequestAndLoadRewardedAd",
};

// Shares Kind::Rewarded, so its events take the same branches as a rewarded ad; the texts, load
// function, test unit and retry name are its own.
const FirstNetworkFullScreen::Format FirstNetworkFullScreen::rewarded_interstitial_format{
    Kind::Rewarded,
    {"Requesting Rewarded Interstitial ad.", "Loading rewarded interstitial ad.",
     "Destroying rewarded interstitial ad.", "Rewarded interstitial ad loaded with response : ",
     "Rewarded interstitial ad failed to load an ad with error : ",
     "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
     "Rewarded interstitial ad paid", "Rewarded interstitial ad recorded an impression.",
     "Rewarded interstitial ad was clicked.", "Rewarded interstitial ad full screen content opened.",
     "Rewarded interstitial ad full screen content closed.",
     "Rewarded interstitial ad failed to open full screen content with error : ",
     "Rewarded Interstitial ad is not ready yet."},
    &Sdk::load_rewarded_interstitial,
    TestUnits::rewarded_interstitial,
    "RequestAndLoadRewardedInterstitialAd",
};

namespace {

// Without a hub instance the event is dropped, not kept for later.
void log_event(const std::string& name) {
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->LogEvent(name);
    }
}

// Lives in the hub's statics, so it works without a hub instance and is shared by the managers.
// Impression, click and opening of a non-app-open ad turn it on; a completed load or a failed show
// turns it off. A close leaves it on until the next ad has loaded.
void set_app_open_guard(bool on) {
    All_AdsManager::statics._AdShownCheckForAppOpen = on;
}

void restore_banners_after_app_open() {
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->show_banner_rectangle_adaptive_after_app_open();
    }
}

// A show refused before it began (another ad on screen, or this one not showable): an ad already on
// screen stays there, and a showable ad stays showable.
bool show_refused(const SdkError& error) {
    return error.code == static_cast<int>(platform::AdErrorCode::AlreadyShowing) ||
           error.code == static_cast<int>(platform::AdErrorCode::AdNotReady);
}

// A preference flag that reads 1; it is reset to 0 when `clear` is set.
bool take_flag(std::string_view key, bool clear) {
    // Exactly 1 counts as set. Another value, such as 2, returns false and is left as it is even
    // with `clear`.
    if (engine::Prefs::GetInt(key) != 1) {
        return false;
    }
    if (clear) {
        engine::Prefs::SetInt(key, 0);
    }
    return true;
}

} // namespace

void FirstNetworkFullScreen::log(std::string_view text) {
    All_AdsManager::gated_trace(text);
}

// Whole amounts in full: the stream default would write 1234567 as 1.23457e+06.
std::string FirstNetworkFullScreen::reward_amount_text(double amount) {
    return platform::number_text(amount);
}

void FirstNetworkFullScreen::rewarded_reward_line(const platform::network1::EarnedReward& reward) {
    log("Rewarded ad granted a reward: " + reward_amount_text(reward.amount) + " " + reward.type);
}

void FirstNetworkFullScreen::use_test_units(std::vector<std::string>& ids) const {
    // Fills the existing entries without changing their number, so rotation over the list goes on
    // as before and an empty list stays empty.
    if (All_AdsManager::statics.Instance && All_AdsManager::statics.Instance->isTestAds) {
        std::fill(ids.begin(), ids.end(), std::string(format().test_unit));
    }
}

// Unlike the list version, this gives even an empty id a value, so single() no longer returns null
// for it in test mode.
void FirstNetworkFullScreen::use_test_units(std::string& id) const {
    if (All_AdsManager::statics.Instance && All_AdsManager::statics.Instance->isTestAds) {
        id = format().test_unit;
    }
}

bool FirstNetworkFullScreen::showable_before(const Ad& ad, LocalTime expire) {
    return ad && ad->can_show() && engine::Device::now() < expire;
}

// `ad` must not be null, as it is used unchecked. The banners hidden here come back in
// app_open_closed() or failed_to_open().
void FirstNetworkFullScreen::show_app_open(const Ad& ad) {
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->hide_banner_rectangle_adaptive_bfr_app_open();
    }
    log("Showing app open ad.");
    ad->show();
}

// The pointer stays in the field, but destroyed() keeps held_ad_on_screen() false, so a later
// request is not blocked and its DestroyAd() empties the field.
void FirstNetworkFullScreen::destroy_held_keeping_field() {
    if (held_ad()) {
        held_ad()->destroy();
    }
}

// Infers the state instead of tracking it: a held ad that can no longer show, is not destroyed and
// has not ended must be on screen. The finished flag is needed because an ad that was closed also
// cannot show again, and would otherwise block requests for good.
bool FirstNetworkFullScreen::held_ad_on_screen() {
    const Ad& ad = held_ad();
    return ad && !ad->can_show() && !ad->destroyed() && !held_ad_finished_;
}

void FirstNetworkFullScreen::request() {
    const Texts& texts = format().texts;
    log(texts.requesting);
    if (!request_allowed(RAM_CHECK)) {
        return;
    }
    // Destroying an ad on screen would cut it off; its close requests again.
    if (held_ad_on_screen()) {
        log("The held ad is on screen; the request waits for its close.");
        return;
    }
    // Checked before the held ad is destroyed, so a missing id costs no ad that could still be
    // shown.
    const std::string* unit = unit_id();
    if (unit == nullptr) {
        engine::Debug::LogWarning(std::string(texts.requesting) +
                                  " No unit id at the current index; nothing loads.");
        return;
    }
    if (held_ad()) {
        DestroyAd();
    }
    log(texts.loading);
    // The load may complete after the manager is gone, so the callback tests this reference before
    // using it. format().load is a member pointer, which lets one call serve the different
    // formats.
    engine::Ref<FirstNetworkFullScreen> self = this;
    (Sdk::get().*format().load)(*unit, platform::network1::LoadRequest{},
                                [self](const Ad& ad, std::optional<SdkError> error) {
                                    if (self) {
                                        self->load_completed(ad, std::move(error));
                                    }
                                });
}

void FirstNetworkFullScreen::load_completed(const Ad& ad, std::optional<SdkError> error) {
    const Texts& texts = format().texts;
    // A failed load is logged and nothing more; the backoff starts from a failed show. The held ad
    // was already released by request().
    if (error) {
        log(std::string(texts.load_failed) + error->text());
        return;
    }
    if (!ad) {
        log(texts.unexpected);
        return;
    }
    // Two loads can overlap, and the earlier ad may be on screen by the time the later one
    // arrives. Replacing it would cut it off, so the newcomer is destroyed.
    if (held_ad_on_screen()) {
        log("An ad loaded while the held ad is on screen; the new one is dropped.");
        ad->destroy();
        return;
    }
    // Releases a held ad that is not on screen before the field is overwritten. The comparison
    // keeps the same ad, delivered again, from being destroyed just before it is stored.
    if (held_ad() && held_ad() != ad) {
        DestroyAd();
    }
    log(std::string(texts.loaded) + ad->response_info());
    held_ad() = ad;
    // Must be cleared for the new ad, or the flag left by the previous one would make
    // held_ad_on_screen() false while this one is showing.
    held_ad_finished_ = false;
    loaded_flag() = true;
    ad_held();
    // A loaded interstitial or rewarded ad restarts the backoff here. App-open ads wait until one
    // opens, so loads that succeed but fail to show keep lengthening their delay.
    if (format().kind != Kind::AppOpen) {
        set_app_open_guard(false);
        retry_counter() = 0;
    }
    RegisterEventHandlers(ad);
}

void FirstNetworkFullScreen::DestroyAd() {
    // A reference to the manager's own field, so the reset below empties that field.
    Ad& ad = held_ad();
    if (!ad) {
        return;
    }
    // Compares the format's address, not its kind, because rewarded interstitials share
    // Kind::Rewarded but use the gated log.
    if (&format() == &rewarded_format) {
        engine::Debug::Log(format().texts.destroying); // always written by the rewarded managers
    } else {
        log(format().texts.destroying);
    }
    ad->destroy();
    ad.reset();
}

// Defers work to a later executor pass and drops it if the manager has gone by then. Work is given
// the manager as an argument, so the lambdas need not capture it.
void FirstNetworkFullScreen::queue(std::function<void(FirstNetworkFullScreen&)> work) {
    engine::Ref<FirstNetworkFullScreen> self = this;
    Sdk::get().executor().post([self, work = std::move(work)] {
        if (self) {
            work(*self);
        }
    });
}

void FirstNetworkFullScreen::RegisterEventHandlers(const Ad& ad) {
    if (!ad) {
        return;
    }
    engine::Ref<FirstNetworkFullScreen> self = this;
    // The handlers are stored in the ad itself; a shared pointer captured there would make the ad
    // keep itself alive.
    const std::weak_ptr<FullScreenAd> weak = ad;
    const Kind kind = format().kind;
    ad->on_paid.connect([self](const PaidValue& value) {
        if (self) {
            self->paid(value);
        }
    });
    ad->on_impression.connect([self] {
        if (self) {
            self->queue([](FirstNetworkFullScreen& m) { m.impression(); });
        }
    });
    ad->on_clicked.connect([self, kind] {
        if (!self) {
            return;
        }
        // Rewarded clicks and openings go through the executor, other kinds run inside the SDK's
        // callback. Impressions are queued for all kinds.
        if (kind == Kind::Rewarded) {
            self->queue([](FirstNetworkFullScreen& m) { m.clicked(); });
        } else {
            self->clicked();
        }
    });
    ad->on_opened.connect([self, kind] {
        if (!self) {
            return;
        }
        if (kind == Kind::Rewarded) {
            self->queue([](FirstNetworkFullScreen& m) { m.opened(); });
        } else {
            self->opened();
        }
    });
    ad->on_closed.connect([self, weak] {
        if (self) {
            // Done at once, even where closed() queues its work: the request that follows would
            // otherwise take this ad as still on screen and return.
            self->mark_finished(weak);
            self->closed(weak);
        }
    });
    ad->on_failed_to_open.connect([self, weak](const SdkError& error) {
        if (!self) {
            return;
        }
        // A refused show has not ended anything, so an ad that is on screen must keep counting as
        // such.
        if (!show_refused(error)) {
            self->mark_finished(weak);
        }
        self->queue([weak, error](FirstNetworkFullScreen& m) { m.failed_to_open(weak, error); });
    });
}

void FirstNetworkFullScreen::mark_finished(const std::weak_ptr<FullScreenAd>& ad) {
    // An event from an ad that has since been replaced leaves the flag alone.
    if (ad.lock() == held_ad()) {
        held_ad_finished_ = true;
    }
}

void FirstNetworkFullScreen::destroy_if_held(const std::weak_ptr<FullScreenAd>& ad) {
    // Locking gives a local owner, so the ad outlives the reset of the field. The work is queued,
    // and a newer ad may be held by now; the comparison spares it.
    const Ad ended = ad.lock();
    if (ended && ended == held_ad()) {
        ended->destroy();
        held_ad().reset();
    }
}

void FirstNetworkFullScreen::paid(const PaidValue& value) {
    // The id comes from the manager's current index, not from the ad. With 1500000 micros in USD,
    // an interstitial logs "Interstitial ad paid 1500000 USD."
    if (const std::string* unit = unit_id()) {
        if (All_AdsManager::statics.Instance) {
            All_AdsManager::statics.Instance->AdRevenuePaidEvent(value, *unit);
        }
    } else {
        engine::Debug::LogWarning("No unit id at the current index; the paid value is not reported.");
    }
    log(std::string(format().texts.paid) + " " + std::to_string(value.micros) + " " + value.currency + ".");
}

void FirstNetworkFullScreen::impression() {
    switch (format().kind) {
    case Kind::AppOpen:
        // App-open impressions are reported just for the scene with build index 0.
        if (engine::SceneManager::GetActiveScene().buildIndex() == 0) {
            log_event("SplashScrn_AO_imp");
        }
        break;
    case Kind::Interstitial:
        interstitial_impression();
        break;
    case Kind::Rewarded:
        rewarded_impression();
        break;
    }
    log(format().texts.impression);
}

void FirstNetworkFullScreen::interstitial_impression() {
    // The flag is read first, so it is cleared even when there is no hub instance to receive the
    // event.
    if (take_flag(kShowiEventKey, true) && All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->intersetial_events();
    }
    if (take_flag(kThirdClickAdKey, true)) {
        log_event("Every3_Int_Imp");
    }
    set_app_open_guard(true);
}

void FirstNetworkFullScreen::rewarded_impression() {
    log_event("RVD_Imp");
    // Left set, so later impressions report too. If the second key holds 2, the event is
    // "2_Online_RVD_Imp".
    if (take_flag(kSpinLoteryPanelKey, false)) {
        log_event(std::to_string(engine::Prefs::GetInt(kSpinOrLoteryKey)) + "_Online_RVD_Imp");
    }
    if (take_flag(kCoinsVideoImpressionKey, true)) {
        log_event("Coins_Online_RVD_Imp");
    }
    // take_flag() clears just a 1; this also brings any other stored value back to 0.
    engine::Prefs::SetInt(kCoinsVideoImpressionKey, 0);
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->call_backs_events();
    }
    set_app_open_guard(true);
}

void FirstNetworkFullScreen::clicked() {
    if (format().kind != Kind::AppOpen) {
        set_app_open_guard(true);
    }
    log(format().texts.clicked);
}

void FirstNetworkFullScreen::opened() {
    if (format().kind == Kind::AppOpen) {
        // An opened ad ends the run of failures, so the next failed show waits 2 seconds again.
        retry_counter() = 0;
    } else {
        set_app_open_guard(true);
    }
    log(format().texts.opened);
}

void FirstNetworkFullScreen::closed(const std::weak_ptr<FullScreenAd>& ad) {
    switch (format().kind) {
    case Kind::AppOpen:
        log(format().texts.closed);
        queue([ad](FirstNetworkFullScreen& m) { m.app_open_closed(ad); });
        break;
    case Kind::Interstitial:
        // Rotates before requesting, so the next load uses the next id. request() also destroys
        // the closed ad, which is still held.
        rotate_unit_id();
        request();
        log(format().texts.closed);
        break;
    case Kind::Rewarded:
        queue([](FirstNetworkFullScreen& m) {
            m.request();
            log(m.format().texts.closed);
        });
        break;
    }
}

void FirstNetworkFullScreen::app_open_closed(const std::weak_ptr<FullScreenAd>& ad) {
    // Emptying the field first means request() finds no held ad, and rotating before it selects
    // the next id. The step is queued, so the ad is not destroyed inside its own close event.
    destroy_if_held(ad);
    rotate_unit_id();
    restore_banners_after_app_open();
    request();
}

void FirstNetworkFullScreen::failed_to_open(const std::weak_ptr<FullScreenAd>& ad, const SdkError& error) {
    const std::string line = std::string(format().texts.show_failed) + error.text();
    if (format().kind == Kind::AppOpen) {
        restore_banners_after_app_open();
        log(line);
        loaded_flag() = false;
        destroy_if_held(ad);
        schedule_retry();
        return;
    }
    // The failed ad stays in the field here, unlike the app-open branch; the delayed request
    // destroys it before loading another.
    loaded_flag() = false;
    set_app_open_guard(false);
    schedule_retry();
    log(line);
}

void FirstNetworkFullScreen::schedule_retry() {
    // Counted before the delay is taken, so the first failure waits 2 seconds, the third 8, and
    // the sixth and later 64. A failure during a pending retry still raises the count but does not
    // move that retry.
    ++retry_counter();
    // One pending retry is enough; more would multiply the reload chains.
    const std::string_view operation = format().request_operation;
    if (!IsInvoking(operation)) {
        Invoke(operation, RetryBackoff::delay(retry_counter()));
    }
}

void FirstNetworkFullScreen::show_held(const FullScreenAd::RewardCallback& on_reward) {
    // Offline, this returns without the not-ready line.
    if (!device_reachable()) {
        return;
    }
    const Ad& ad = held_ad();
    // Asks the ad itself; the manager's loaded flag plays no part in whether it is shown.
    if (ad && ad->can_show()) {
        ad->show(on_reward);
        return;
    }
    log(format().texts.not_ready);
}
