/*
 * Builds the popups of a race once, at scene build, and wires their buttons to operations by name.
 * build_gameplay_popups creates the gamead_manager first, then passes it along with the hub
 * through the builders for the respawn dialog, the timed reward, the win side and the fail side.
 * Race actions are bound to the hub, while offers are bound to the manager or to a component on
 * the offer itself. The references stored in both are the handles for showing and hiding these
 * objects later. The hub must already hold gamePlayDialogue, completeDialogue and failedDialogue,
 * because the builders dereference them.
 */
#include "content/scenes/GameplayPopups.h"

#include "content/scenes/SceneKit.h"
#include "engine/media/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/race/Game_Manager.h"
#include "game/rewards/CountdownTimer.h"
#include "game/rewards/Skipbuttonhide.h"
#include "game/rewards/XmultiScript.h"
#include "game/rewards/gamead_manager.h"

#include <algorithm>
#include <vector>

namespace content {

namespace {

using engine::GameObject;

// The upper limit for the premium offer's cars; a shorter car list lowers it further.
constexpr int premium_display_cars = 3;

// The dialog starts hidden. Its last button, "respawn", goes on the race HUD instead, so
// hub.gamePlayDialogue has to be set before this runs.
void build_respawn_dialog(Game_Manager& hub, GameObject& canvas) {
    GameObject& dialog = make_object("respawnDialogue", &canvas, false);
    hub.respawnDialogue = dialog;
    hub.watch_video_text = make_text("watch_video_text", dialog, "");
    hub.respawn_Button = make_button("respawn_Button", dialog, hub, "reset_all").gameObject();
    engine::Button& video = make_button("watchVideo_Button", dialog, hub, "watch_videoTo_Revice");
    hub.watchVideo_Button = video.gameObject();
    // Parented to the video button, not to the dialog, so it belongs to that button's rectangle
    // and goes where the button goes.
    hub.loading_text = make_text("loading_text", video.gameObject(), "");
    make_button("continue", dialog, hub, "Revive_chance");
    place(make_button("respawn", *hub.gamePlayDialogue, hub, "respawn_vehicle").gameObject(), {0.02f, 0.72f},
          {0.2f, 0.8f});
}

// One object carries the button, its animator and, as a child, its text. The manager keeps a
// reference to each of the three and also receives the press, so the HUD itself needs no knowledge
// of the reward.
void build_timer_button(gamead_manager& popups, GameObject& hud) {
    engine::Button& button = make_button("TimerButton", hud, popups, "rewardbutton");
    place(button.gameObject(), {0.79f, 0.42f}, {0.98f, 0.5f});
    popups.TimerButton = button;
    popups.timerAnimator = button.gameObject().AddComponent<engine::Animator>();
    popups.timerText = make_text("timerText", button.gameObject(), "00:30");
}

// An end dialog's buttons, side by side along its foot.
void place_in_a_row(const std::vector<engine::Ref<GameObject>>& buttons) {
    // Three buttons get 0.3 each: the first spans 0.06 to 0.34, the second 0.36 to 0.64, the third
    // 0.66 to 0.94. The floor of 1 avoids a division by zero for an empty list, for which the loop
    // then does nothing.
    const float width = 0.9f / static_cast<float>(std::max<std::size_t>(buttons.size(), 1));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float left = 0.05f + width * static_cast<float>(i);
        place(*buttons[i], {left + 0.01f, 0.05f}, {left + width - 0.01f, 0.2f});
    }
}

// An offer over the foot of an end dialog, where its buttons come once the offer is over.
GameObject& make_offer(std::string name, GameObject& dialog, std::string text) {
    // Starts hidden. Its area, 0.03 to 0.3 in height, covers the button row at 0.05 to 0.2, so the
    // offer and the row are meant to be shown in turn.
    GameObject& offer = place(make_object(std::move(name), &dialog, false), {0.05f, 0.03f}, {0.95f, 0.3f});
    make_label("caption", offer, std::move(text), {0.02f, 0.6f}, {0.8f, 1.0f}, 18,
               engine::TextAnchor::MiddleLeft);
    return offer;
}

// Accepting sits on the left half and declining on the right. Both end at 0.55, just under the
// caption, which begins at 0.6.
void offer_buttons(engine::Button& take, engine::Button& decline) {
    place(take.gameObject(), {0.02f, 0.08f}, {0.48f, 0.55f});
    place(decline.gameObject(), {0.52f, 0.08f}, {0.98f, 0.55f});
}

// The win dialog's buttons come after the offers, in two steps.
void build_win_side(Game_Manager& hub, gamead_manager& popups, GameObject& canvas, std::size_t cars) {
    // The three buttons act on the hub, but the manager holds them, since it is the offers that
    // decide when they appear. Their order in the list is their order from left to right.
    GameObject& complete = *hub.completeDialogue;
    popups.winbuttons = {make_button("home", complete, hub, "onMenuClick").gameObject(),
                         make_button("restart", complete, hub, "onRestartClick").gameObject(),
                         make_button("next", complete, hub, "onNextClick").gameObject()};
    place_in_a_row(popups.winbuttons);
    // Hidden after being placed, so that showing them later needs no further layout.
    for (const auto& button : popups.winbuttons) {
        button->SetActive(false);
    }

    // the double-coins offer counts down where the buttons will be
    GameObject& countdown =
        make_offer("showTimerWinRewardPanel", complete, "WATCH A VIDEO TO DOUBLE YOUR COINS");
    // The seconds are a text on the offer object itself, beside the timer component. They are
    // aligned to the upper right, which the caption leaves free by ending at 0.8.
    engine::Text& seconds = countdown.AddComponent<engine::Text>();
    seconds.color = engine::Color::white();
    seconds.fontSize = 28;
    seconds.alignment = engine::TextAnchor::UpperRight;
    CountdownTimer& timer = countdown.AddComponent<CountdownTimer>();
    timer.isWinPanel = true;
    engine::Button& watch = make_button("watch", countdown, timer, "showvideo");
    // The two answers go to different targets: watching is handled by the countdown's own timer,
    // declining by the manager.
    offer_buttons(watch, make_button("no_thanks", countdown, popups, "nomissDoulbebutton"));
    popups.showTimerWinRewardPanel = countdown;

    GameObject& premium =
        make_offer("Panel_PopupLevelComplete", complete, "TRY A PREMIUM CAR IN THE NEXT RACE");
    // Stops at whichever limit is lower: with five cars it makes display_car_0 to display_car_2,
    // with two cars just the first two, with none nothing. They start hidden, and carsArr keeps
    // them in index order.
    for (std::size_t i = 0; i < premium_display_cars && i < cars; ++i) {
        popups.carsArr.emplace_back(make_object("display_car_" + std::to_string(i), &premium, false));
    }
    engine::Button& take = make_button("try", premium, popups, "ButtonBuyCompletePopup");
    engine::Button& miss = make_button("no_thanks", premium, popups, "ButtonNoThanksWin");
    offer_buttons(take, miss);
    popups.PremiumpopupMissButton = miss.gameObject();
    popups.Panel_PopupLevelComplete = premium;

    // Active from the start so that the multiplier is ready before any win.
    GameObject& slide = make_object("winSlideRewardPanel", &canvas);
    XmultiScript& multiplier = slide.AddComponent<XmultiScript>();
    popups.winSlideRewardPanel = slide;
    // the multiplier's card over the win dialog: the coins it would pay, the sliding pointer over its
    // buckets, the video that claims it
    GameObject& panel = make_card(make_object("xmulty_panel", &slide, false), {0.25f, 0.2f}, {0.75f, 0.8f});
    // The card starts hidden while its parent, which carries the multiplier component, stays
    // active. Hiding the parent instead would take the component down with the card.
    multiplier.xmulty_panel = panel;
    engine::Slider& slider =
        place(make_object("X_slider", &panel), {0.05f, 0.4f}, {0.95f, 0.5f}).AddComponent<engine::Slider>();
    slider.set_maxValue(XmultiScript::slider_top);
    slider.set_wholeNumbers(true);
    multiplier.X_slider = slider;
    // The buckets share the width from 0.05 to 0.95 that the slider also spans, so the pointer's
    // position lines up with the bucket above it. With five buckets, for instance, each would be
    // 0.18 wide.
    const float bucket = 0.9f / static_cast<float>(XmultiScript::buckets);
    for (int i = 0; i < XmultiScript::buckets; ++i) {
        const float left = 0.05f + bucket * static_cast<float>(i);
        GameObject& value = place(make_object("bucket_x" + std::to_string(i + 2), &panel), {left, 0.52f},
                                  {left + bucket, 0.68f});
        make_label("label", value, "x" + std::to_string(i + 2), {0, 0.2f}, {1, 1}, 22);
        place(make_object("highlight", &value, false), {0.15f, 0}, {0.85f, 0.12f})
            .AddComponent<engine::Image>()
            .color = {1.0f, 0.8f, 0.25f, 1.0f};
        // Kept in order, so index i holds the bucket labelled x(i + 2): index 0 is "x2".
        multiplier.X_values.emplace_back(value);
    }
    multiplier.multy_text = make_label("multy_text", panel, "", {0.05f, 0.72f}, {0.95f, 0.95f}, 30);
    engine::Button& claim = make_button("claim", panel, multiplier, "x_multi_video");
    engine::Button& close = make_button("no_thanks", panel, multiplier, "close_xmulti");
    place(claim.gameObject(), {0.05f, 0.08f}, {0.48f, 0.3f});
    place(close.gameObject(), {0.52f, 0.08f}, {0.95f, 0.3f});
    popups.winslidereward_Missbtn = close.gameObject();
    // A sibling of the card, not its child, so it can be shown while the card is hidden.
    GameObject& rewarded =
        make_card(make_object("xmult_rewarded_popup", &slide, false), {0.35f, 0.35f}, {0.65f, 0.65f});
    make_label("text", rewarded, "COINS MULTIPLIED", {0.05f, 0.5f}, {0.95f, 0.9f}, 22);
    place(make_button("ok", rewarded, multiplier, "hide_xmult_popup").gameObject(), {0.25f, 0.1f},
          {0.75f, 0.4f});
    multiplier.xmult_rewarded_popup = rewarded;
}

// The fail dialog opens on the revive offer; its own buttons come once the offer is declined.
void build_fail_side(Game_Manager& hub, gamead_manager& popups) {
    GameObject& failed = *hub.failedDialogue;
    engine::Button& skip = make_button("skip", failed, hub, "skip_level_video");
    // The component sits on the skip button and is given that same button to act on.
    skip.gameObject().AddComponent<Skipbuttonhide>().skipbutton = skip;
    popups.Failbuttons = {make_button("restart", failed, hub, "onRestartClick").gameObject(),
                          make_button("home", failed, hub, "onMenuClick").gameObject(), skip.gameObject()};
    place_in_a_row(popups.Failbuttons);
    // Hidden like the win buttons, although here the offer that covers them is already showing.
    for (const auto& button : popups.Failbuttons) {
        button->SetActive(false);
    }
    GameObject& popup = make_offer("Panel_PopupFail", failed, "WATCH A VIDEO TO GO ON WHERE YOU ARE");
    // make_offer leaves its object hidden; this one is switched on so that it is there as soon as
    // the fail dialog opens.
    popup.SetActive(true);
    engine::Button& revive = make_button("revive", popup, popups, "ButtonRevive");
    engine::Button& miss = make_button("no_thanks", popup, popups, "ButtonNoThanksFail");
    offer_buttons(revive, miss);
    popups.FailpopupMissButton = miss.gameObject();
    popups.Panel_PopupFail = popup;
}

} // namespace

// The manager comes first because three of the four builders store references in it. It is a root
// object of its own, outside the canvas.
void build_gameplay_popups(Game_Manager& hub, GameObject& canvas, std::size_t display_cars) {
    gamead_manager& popups = make_object("gamead_manager").AddComponent<gamead_manager>();
    hub.gamead_manager = popups;
    build_respawn_dialog(hub, canvas);
    build_timer_button(popups, *hub.gamePlayDialogue);
    build_win_side(hub, popups, canvas, display_cars);
    build_fail_side(hub, popups);
}

} // namespace content
