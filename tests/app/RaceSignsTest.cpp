// What the player sees of the race's signs and counter in a real race: the scenes the game builds, launched
// and played by the player driver, watched after every frame.
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/race/Game_Manager.h"
#include "game/race/Lap_System.h"
#include "platform/vehicle/CarController.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;

Lap_System* player_laps() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    if (hub == nullptr || !hub->current_car) {
        return nullptr;
    }
    return hub->current_car->GetComponent<Lap_System>();
}

// One career race with the best car, the player driver at the wheel; `watch` runs after every frame.
std::string race(const char* level, const std::function<void()>& watch) {
    app::RunOptions options; // no data folder: the run's scratch folder lets the store try the best car
    options.level = app::LevelOptions{level, 1, 9, 2, driver::PlayerDriver::Style::Bot};
    options.verbose = true;
    options.stop = [&] {
        watch();
        return false;
    };
    std::ostringstream out;
    EXPECT_EQ(app::run(options, out), 0);
    return out.str();
}

// Each flag picked up shows on the HUD's counter at once and is logged with the count.
TEST(RaceSigns, TheFlagCounterCountsEachFlagOnTheHud) {
    std::vector<std::pair<int, std::string>> seen; // flags collected, what the counter read then
    const std::string out = race("career:4", [&] {
        const Game_Manager* hub = Game_Manager::statics.instance.get();
        if (hub == nullptr || !hub->flag_text) {
            return;
        }
        const int count = hub->flagCollected;
        if (count > 0 && (seen.empty() || seen.back().first != count)) {
            seen.emplace_back(count, hub->flag_text->GetComponent<engine::Text>()->text);
        }
    });
    const std::vector<std::pair<int, std::string>> counted{{1, "1"}, {2, "2"}};
    EXPECT_EQ(seen, counted);
    EXPECT_NE(out.find("Flags collected : 1\n"), std::string::npos);
    EXPECT_NE(out.find("Flags collected : 2\n"), std::string::npos);
}

// Puts the player's car a few metres before a checkpoint, moving towards it at the speed it had: as a car
// that spun round and came back, without waiting for the driver to do so.
void put_before(const char* checkpoint) {
    const GameObject* gate = GameObject::Find(checkpoint);
    ASSERT_NE(gate, nullptr) << checkpoint;
    GameObject& car = *Game_Manager::statics.instance->current_car;
    auto* body = car.GetComponent<engine::Rigidbody>();
    const float speed = body->velocity().magnitude();
    const engine::Transform& at = gate->transform();
    car.transform().SetPositionAndRotation(at.position() - at.forward() * 4.0f, at.rotation());
    body->set_velocity(at.forward() * speed);
}

// The finish line stands from checkpoint 10 to the lap's end. A car that comes back through the checkpoint
// it passed sees the wrong-way sign until it takes the next one.
TEST(RaceSigns, TheFinishLineShowsNearTheLapsEndAndTheWrongWaySignBehindIt) {
    std::set<int> finish_at;       // checkpoints last reached while the finish line stood
    std::set<int> no_finish_at;    // and while it did not
    std::vector<std::string> sign; // what the sign did, by the checkpoint last reached
    bool shown_before = false;
    bool sent_back = false;
    race("career:4", [&] {
        const Lap_System* laps = player_laps();
        if (laps == nullptr || !laps->finish_line) {
            return;
        }
        const int at = Lap_System::statics.player_Position;
        (laps->finish_line->activeSelf() ? finish_at : no_finish_at).insert(at);
        const bool shown = laps->wrongWayImage_Comp && laps->wrongWayImage_Comp->enabled();
        if (shown != shown_before) {
            sign.push_back((shown ? "shown at " : "hidden at ") + std::to_string(at));
            if (shown) {
                put_before("3"); // on again, before the sign's own time runs out
            }
        }
        shown_before = shown;
        if (at == 3 && !sent_back) {
            sent_back = true;
            put_before("2");
        }
    });
    EXPECT_EQ(finish_at, (std::set<int>{10, 11}));
    EXPECT_FALSE(no_finish_at.contains(10) || no_finish_at.contains(11));
    EXPECT_TRUE(sent_back);
    EXPECT_EQ(sign, (std::vector<std::string>{"shown at 2", "hidden at 3"}));
}

} // namespace
