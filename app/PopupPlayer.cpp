/*
 * Plays a race's reward offers by looking up interface objects by path and clicking the buttons
 * that show. Each call of play_frame() picks the win, fail or race handler from what is visible,
 * and that handler lands at most one tap and returns a phrase for it. The handlers share the time
 * of the last tap through settled(), which holds back most declines while a requested video may
 * still start. apply_viewer() separately sets how the rewarded videos end in the ad world.
 */
#include "app/PopupPlayer.h"

#include "content/scenes/ObjectPaths.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFinder.h"
#include "game/rewards/gamead_manager.h"
#include "platform/ads/AdPlatform.h"
#include "platform/ads/AdWorld.h"

namespace app {

namespace paths = content::paths;

namespace {

// Seconds after a tap in which a video may still start, be watched and pay.
constexpr double settle_seconds = 2.0;

// The finder also names hidden children.
bool shown(std::string_view path) {
    const engine::GameObject* object = engine::UIFinder::FindObject(path);
    return object != nullptr && object->activeInHierarchy();
}

// A tap on a button that shows and can be used.
bool tap(std::string_view path) {
    engine::Button* button = engine::UIFinder::FindButton(path);
    return button != nullptr && button->Click();
}

bool ad_on_screen() {
    return platform::AdPlatform::current().showing() != nullptr;
}

} // namespace

std::optional<Viewer> parse_viewer(std::string_view text) {
    if (text == "watch") {
        return Viewer::Watch;
    }
    if (text == "close") {
        return Viewer::Close;
    }
    if (text == "none") {
        return Viewer::None;
    }
    return std::nullopt;
}

// Close and None set the same action here; they differ in takes_offers(), which keeps None from
// tapping an offer.
void apply_viewer(Viewer viewer, platform::AdWorld& world) {
    const auto action =
        viewer == Viewer::Watch ? platform::ViewerAction::WatchToEnd : platform::ViewerAction::CloseEarly;
    for (platform::NetworkWorld* network : {&world.network1, &world.network3}) {
        for (platform::AdFormat format :
             {platform::AdFormat::Rewarded, platform::AdFormat::RewardedInterstitial}) {
            network->formats[format].viewer.action = action;
        }
    }
}

// The initial last_tap_ lies far in the past, so a player that has tapped nothing is settled at
// once. After a tap at 10.0 s it stays unsettled through 12.0 s, and longer if an ad is still
// showing.
bool PopupPlayer::settled() const {
    return !ad_on_screen() && engine::Time::unscaledTime() - last_tap_ > settle_seconds;
}

std::optional<std::string> PopupPlayer::play_frame() {
    std::optional<std::string> action;
    // An empty looking_ must be tested first, because calling an empty std::function throws.
    // Returning here also leaves the timer-button and countdown state as they were.
    if (ad_on_screen() || (looking_ && looking_())) {
        return action;
    }
    if (shown(paths::complete)) {
        action = at_win();
    } else if (shown(paths::failed)) {
        action = at_fail();
    } else if (shown(paths::hud)) {
        action = in_race();
    }
    if (action) {
        // Declines count as taps too, so the next settled() decline waits its own two seconds.
        last_tap_ = engine::Time::unscaledTime();
    }
    return action;
}

// Once each time the timed button comes back.
std::optional<std::string> PopupPlayer::in_race() {
    const bool timer_button = shown(paths::hud_timer_button);
    const bool fresh = timer_button && !timer_button_seen_;
    // Stored before the tap is tried, so a refused tap is not repeated until the button has been
    // seen hidden and then shown again.
    timer_button_seen_ = timer_button;
    if (fresh && takes_offers() && tap(paths::hud_timer_button)) {
        return "takes the timed coin video";
    }
    return std::nullopt;
}

std::optional<std::string> PopupPlayer::at_win() {
    const gamead_manager::Paid& paid = gamead_manager::statics.paid;
    if (shown(paths::premium_offer)) {
        if (tap(paths::premium_offer_close)) {
            return "declines the premium car";
        }
        return std::nullopt;
    }
    if (shown(paths::multiplier)) {
        // claimed_ is set only when the tap lands; a button that refuses it leaves the decline
        // below open in the same frame.
        if (takes_offers() && !claimed_ && tap(paths::multiplier_claim)) {
            claimed_ = true;
            return "claims the multiplier";
        }
        // A paid multiplier brings the premium popup by itself.
        if ((paid.multiplier == 0 || !claimed_) && settled() && tap(paths::multiplier_close)) {
            return "declines the multiplier";
        }
        return std::nullopt;
    }
    // The countdown asks for the double coins by itself; a paid double opens the multiplier by itself.
    if (shown(paths::double_offer)) {
        // It reads 0 through its last second as well.
        const engine::Text* countdown = engine::UIFinder::Find<engine::Text>(paths::double_offer);
        if (countdown == nullptr || countdown->text != "0") {
            zero_since_ = engine::Time::unscaledTime();
        }
        // If the text last read "1" at 30.0 s, the offer counts as run out only after 32.0 s,
        // which leaves the final second and the automatic video their time. Time spent under an ad
        // counts as well, since zero_since_ does not move then.
        const bool ran_out = engine::Time::unscaledTime() - zero_since_ > settle_seconds;
        if (ran_out && paid.doubled == 0 && settled() && tap(paths::double_offer_close)) {
            return "declines the double coins";
        }
    }
    return std::nullopt;
}

std::optional<std::string> PopupPlayer::at_fail() {
    if (!shown(paths::revive_offer)) {
        return std::nullopt;
    }
    // revived_ is never reset, so a later failure met by the same player is declined.
    if (takes_offers() && !revived_ && tap(paths::revive)) {
        revived_ = true;
        return "takes the revive video";
    }
    if (settled() && tap(paths::revive_close)) {
        return "declines the revive";
    }
    return std::nullopt;
}

bool PopupPlayer::finished() const {
    return shown(paths::complete_next) || shown(paths::failed_restart);
}

} // namespace app
