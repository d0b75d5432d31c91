/*
 * Builds a small race hub in a test process, so tests can drive its states without a real scene. A
 * test calls make_hub, which writes the mode and level to the preferences and then fills a new hub
 * with texts, marks and per-level lists. The test then steps the process and reads the public
 * fields. The hub pointer is null until make_hub runs, and a relaunch calls for a new make_hub
 * before it is used again.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "game/race/Lap_System.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The smallest race: a hub with its texts, dialogs and marks, set up for one mode and level.
class RaceFixture : public ::testing::Test {
protected:
    engine::TestProcess process;
    Game_Manager* hub = nullptr;
    int triggers_ = 0;

    using Status = Game_Manager::GameStatus;

    engine::GameObject& object(const std::string& name, bool active = true) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.SetActive(active);
        return o;
    }
    engine::Text& text(const std::string& name) { return object(name).AddComponent<engine::Text>(); }

    // mode 2 career, 1 classic; `level` is "carrer_lvl_no" or "ClassicMode".
    Game_Manager& make_hub(int mode, int level, int checkpoints = 8) {
        engine::Prefs::SetInt(kModeIndexKey, mode);
        engine::Prefs::SetInt(mode == 1 ? kClassicModeKey : kCarrerLvlNoKey, level);
        engine::Prefs::SetInt(kLevelNumberKey, level + 1);
        engine::BuildScope scope;
        hub = &engine::GameObject::Create("Game_Manager").AddComponent<Game_Manager>();
        // Each list gets one entry per level or map, so a level inside the table has an entry to
        // read.
        hub->total_pos.assign(Game_Manager::career_levels, checkpoints);
        hub->Classic_lap_total_Pos.assign(Game_Manager::classic_maps, checkpoints);
        hub->target_skid_point.assign(Game_Manager::career_levels, 0);
        hub->classic_skid_point.assign(Game_Manager::classic_maps, 1000);
        hub->skid_text = text("skid_text");
        hub->Totalskid_text = text("Totalskid_text");
        hub->comboText = text("comboText");
        hub->flagCollected_text = text("flagCollected_text");
        hub->flagCollected_text_Completed = text("flagCollected_text_Completed");
        for (Game_Manager::ObjectRef* mark :
             {&hub->drift_points_tick, &hub->drift_points_cross, &hub->position_tick, &hub->position_cross,
              &hub->flag_tick, &hub->flag_cross, &hub->losing_Cutscene, &hub->completeDialogue,
              &hub->failedDialogue, &hub->pauseDialogue, &hub->gamePlayDialogue}) {
            *mark = object("mark", false);
        }
        hub->Winning_Cutscene = {object("win0", false), object("win1", false)};
        return *hub;
    }

    // An unset reference counts as hidden. Only the object's own flag is read, so a child of a
    // hidden parent can still count as shown.
    static bool shown(const Game_Manager::ObjectRef& o) { return o && o->activeSelf(); }

    // A checkpoint, flag or other trigger volume.
    engine::Collider& trigger(const std::string& name, const std::string& tag) {
        engine::GameObject& o = object(name);
        o.set_tag(tag);
        // The counter rises first, so volumes stand at x = 50, 100, 150 and do not share a place.
        o.transform().set_position({50.0f * static_cast<float>(++triggers_), 0, 1000}); // away from the cars
        engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
        box.set_isTrigger(true);
        return box;
    }
};
