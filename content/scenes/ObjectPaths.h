/*
 * Holds the lookup paths as compile-time strings, plus three functions for buttons whose names
 * carry a number. The constants are separate literals and are not composed from one another, so
 * renaming an object means editing each string that contains its name. Some paths start at
 * "Canvas" and others at an object further down, so a child's path cannot always be made by
 * appending to its panel's constant.
 */
#pragma once

#include <string>
#include <string_view>

// The objects of the built scenes that a player finds by path (UIFinder): the builders name them, and the
// runner, the gallery and the players look them up by these names only.
namespace content::paths {

// Loading (Loading.cpp)
inline constexpr std::string_view privacy_notice = "privacy_panel";
inline constexpr std::string_view privacy_accept = "privacy_panel/Accept";
inline constexpr std::string_view privacy_close = "privacy_panel/Close";

// MainMenu (MainMenu.cpp, RewardScreens.cpp, SceneKit.cpp)
inline constexpr std::string_view menu = "Canvas/Allmenuobjects/menu";
inline constexpr std::string_view menu_play = "Canvas/Allmenuobjects/menu/Play";
inline constexpr std::string_view ad_overlay = "Canvas/loading_for_ads";
inline constexpr std::string_view loading_bar = "Canvas/loading_panel";
inline constexpr std::string_view daily_panel = "Canvas/dailyRewardPanel";
// build_daily_rewards names this button "Claim" on the panel it is given, so the last segment has
// to change together with the name there.
inline constexpr std::string_view daily_claim = "Canvas/dailyRewardPanel/Claim";
inline constexpr std::string_view daily_close = "Canvas/dailyRewardPanel/Close";
// Both RewardPanel and this button are built inactive, so being present at this path does not mean
// the player can see or press it yet.
inline constexpr std::string_view daily_close_reward = "Canvas/dailyRewardPanel/RewardPanel/CloseReward";
inline constexpr std::string_view mode_panel = "Canvas/main_mode";
inline constexpr std::string_view mode_career = "Canvas/main_mode/Career";
inline constexpr std::string_view mode_select = "Canvas/main_mode/Select";
inline constexpr std::string_view mode_classic = "Canvas/main_mode/Classic";
// classic_map_button uses this as its prefix, so a change here moves the map buttons' paths too,
// but classic_select below repeats the text and needs its own edit.
inline constexpr std::string_view classic_grid = "Canvas/Classic_mode_Selection";
inline constexpr std::string_view classic_select = "Canvas/Classic_mode_Selection/Select";
inline constexpr std::string_view environment_panel = "Canvas/modeSelectionDialog";
inline constexpr std::string_view environment_mountains = "Canvas/modeSelectionDialog/Mountains";
inline constexpr std::string_view environment_select = "Canvas/modeSelectionDialog/Select";
// level_button appends "/Level" and the number to this, so the level buttons have to be direct
// children of the grid, named like Level3.
inline constexpr std::string_view level_grid = "Canvas/level_selection";
inline constexpr std::string_view level_select = "Canvas/level_selection/Select";
inline constexpr std::string_view store = "Canvas/Store_Panel";
inline constexpr std::string_view store_start = "Canvas/Store_Panel/Start";
// "Canvas/level_selection/Level3"
std::string level_button(int level);
// "Canvas/Classic_mode_Selection/Map2"
std::string classic_map_button(int map);

// Classic_Mode and New_Mode (Gameplay.cpp, GameplayPopups.cpp)
inline constexpr std::string_view hud = "Canvas/gamePlayDialogue";
inline constexpr std::string_view hud_chain = "Canvas/gamePlayDialogue/skid_text";
inline constexpr std::string_view hud_pause = "Canvas/gamePlayDialogue/pause";
inline constexpr std::string_view hud_wrong_way = "Canvas/gamePlayDialogue/wrongway";
inline constexpr std::string_view hud_flag_counter = "Canvas/gamePlayDialogue/Totalflagtext";
inline constexpr std::string_view countdown_digit = "level_count_down/count_digit";
inline constexpr std::string_view hud_timer_button = "gamePlayDialogue/TimerButton";
inline constexpr std::string_view pause_panel = "Canvas/pauseDialogue";
inline constexpr std::string_view pause_resume = "Canvas/pauseDialogue/resume";
inline constexpr std::string_view complete = "completeDialogue";
inline constexpr std::string_view complete_next = "completeDialogue/next";
inline constexpr std::string_view complete_restart = "Canvas/completeDialogue/restart";
// Starts at the dialogue itself, while failed_restart and failed_home spell out the path from
// "Canvas"; appending "/restart" to this gives a different string from failed_restart.
inline constexpr std::string_view failed = "failedDialogue";
inline constexpr std::string_view failed_restart = "Canvas/failedDialogue/restart";
inline constexpr std::string_view failed_home = "Canvas/failedDialogue/home";
inline constexpr std::string_view double_offer = "showTimerWinRewardPanel";
inline constexpr std::string_view double_offer_close = "showTimerWinRewardPanel/no_thanks";
inline constexpr std::string_view premium_offer = "Panel_PopupLevelComplete";
inline constexpr std::string_view premium_offer_close = "Panel_PopupLevelComplete/no_thanks";
inline constexpr std::string_view multiplier = "xmulty_panel";
inline constexpr std::string_view multiplier_claim = "xmulty_panel/claim";
inline constexpr std::string_view multiplier_close = "xmulty_panel/no_thanks";
inline constexpr std::string_view revive_offer = "failedDialogue/Panel_PopupFail";
// Starts at the popup, one step below where revive_offer starts, so renaming Panel_PopupFail
// touches this string, revive_offer and revive_close.
inline constexpr std::string_view revive = "Panel_PopupFail/revive";
inline constexpr std::string_view revive_close = "Panel_PopupFail/no_thanks";
inline constexpr std::string_view classic_start = "classic_Obj/start";
// "objective_3/start": the start button of a career level's objective panel
std::string career_start(int level);

} // namespace content::paths
