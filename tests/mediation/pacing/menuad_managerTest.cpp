/*
 * Checks on which calls three pacing scripts switch the loading overlay on, driven by counts kept
 * in engine::Prefs. Scripts puts the three components on one object and points them at one shared
 * overlay; shows() turns a series of calls into a list of booleans, which the tests compare with
 * expected patterns. The order of setup matters: the back-ad counter is stored before the
 * components exist, while a test that wants its own menu count stores it after construction.
 */
#include "mediation/pacing/menuad_manager.h"

#include "content/scenes/SceneKit.h"
#include "game/menu/Level_ScreenSimple.h"
#include "mediation/pacing/backadscript.h"
#include "mediation/pacing/bexorads.h"
#include "tests/mediation/support/AdFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// A menu scene's pacing scripts pointing at a plain object that stands for the overlay; the test switches
// it off again after each call to see which calls switch it on.
struct Scripts {
    explicit Scripts(int stored_counter = 0) {
        f.start();
        f.load_scene("MainMenu");
        engine::Prefs::SetInt(kOnBackAdCounterKey, stored_counter);
        overlay = &content::make_object("loading_for_ads", nullptr, false);
        engine::GameObject& object = content::make_object("menuad_manager");
        counters = &object.AddComponent<menuad_manager>();
        bexor = &object.AddComponent<bexorads>();
        back = &object.AddComponent<backadscript>();
        counters->loading_for_ads = overlay;
        bexor->loading_for_ads = overlay;
        back->loading_for_ads = overlay;
        // This frame runs the components' Start, which resets the menu counts.
        f.frames(1);
    }

    // For each of `calls` calls: whether it switched the overlay on.
    std::vector<bool> shows(int calls, const std::function<void()>& call) {
        std::vector<bool> out;
        for (int i = 0; i < calls; ++i) {
            call();
            out.push_back(overlay->activeSelf());
            overlay->SetActive(false);
        }
        return out;
    }

    adtest::AdFixture f;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<menuad_manager> counters;
    engine::Ref<bexorads> bexor;
    engine::Ref<backadscript> back;
};

// Calls 1, 5, 7 and 11 show the overlay. Calls 3 and 9 are odd too but divisible by 3, so they
// stay false.
const std::vector<bool> odd_not_by_three = {true, false, false, false, true, false,
                                            true, false, false, false, true, false};

TEST(menuad_manager, EachCounterRunsTheOverlayOnOddCountsNotByThree) {
    for (auto op :
         {&menuad_manager::BacktoMenu, &menuad_manager::BacktoVehicle, &menuad_manager::BacktoLevels}) {
        // A fresh fixture for each operation makes its first call count 1, where the pattern
        // begins.
        Scripts s;
        EXPECT_EQ(s.shows(12, [&] { ((*s.counters).*op)(); }), odd_not_by_three);
    }
}

// The counts belong to one menu visit: a new one starts them from 0, whatever the store held.
TEST(menuad_manager, ANewMenuVisitCountsAfresh) {
    Scripts s;
    s.shows(4, [&] { s.counters->BacktoMenu(); });
    // Written straight to the store, so the reset is tested on a count that no call here produced.
    engine::Prefs::SetInt(kBackVehicleCountKey, 7);
    s.counters->Start();
    // The stored zeros are what prove the reset: a fifth call would show the overlay just as a
    // first one does.
    EXPECT_EQ(engine::Prefs::GetInt(kBackMenuCountKey), 0);
    EXPECT_EQ(engine::Prefs::GetInt(kBackVehicleCountKey), 0);
    EXPECT_EQ(s.shows(1, [&] { s.counters->BacktoMenu(); }), std::vector<bool>{true});
}

TEST(menuad_manager, ThirdReturnToTheMenuDoesNothingAndLevelsClearTheVideoFlag) {
    Scripts s;
    s.shows(2, [&] { s.counters->BacktoMenu(); });
    EXPECT_FALSE(s.f.logged("do nothing"));
    s.shows(1, [&] { s.counters->BacktoMenu(); });
    EXPECT_TRUE(s.f.logged("do nothing"));

    engine::Prefs::SetInt(kLevelFromVideoKey, 1);
    // BacktoLevels has a count of its own: after three BacktoMenu calls its calls are still
    // numbers 1 and 2, giving true, false. A shared count would have reached 4 and 5 and given
    // false, true.
    EXPECT_EQ(s.shows(2, [&] { s.counters->BacktoLevels(); }), (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Prefs::GetInt(kLevelFromVideoKey), 0);
}

// A count the store holds at its largest value stays there rather than overflowing.
TEST(menuad_manager, AStoredCountAtTheLimitStaysThere) {
    Scripts s;
    constexpr int kMax = std::numeric_limits<int>::max();
    // Stored after construction because Start resets the counts. Adding 1 to the largest int would
    // be signed overflow, which is undefined in C++.
    engine::Prefs::SetInt(kBackLevelsCountKey, kMax);
    s.counters->BacktoLevels();
    EXPECT_EQ(engine::Prefs::GetInt(kBackLevelsCountKey), kMax);
}

TEST(PacingScripts, CountersFromTheirStoredStart) {
    struct Case {
        const char* name;
        int start;
        // True calls bexorads, false calls backadscript; the starting count of either goes into
        // the same stored key.
        bool bexor;
        // The expected result of each call; the length also sets how many calls are made.
        std::vector<bool> shows;
    };
    // A count that starts beyond the value a script acts on is not brought back. bexorads shows on
    // the second call from 0 and on the first from 1, then every second call, but from 5 it stays
    // silent.
    const Case cases[] = {
        {"bexorads from 0: every second call", 0, true, {false, true, false, true, false, true}},
        {"bexorads from 1", 1, true, {true, false, true}},
        {"bexorads from 5: never", 5, true, {false, false, false}},
        {"backadscript from 0: every call", 0, false, {true, true, true, true}},
        {"backadscript from 1", 1, false, {true, true, true}},
        {"backadscript from 2: never", 2, false, {false, false, false}},
        {"bexorads at the limit", std::numeric_limits<int>::max(), true, {false, false}},
        {"backadscript at the limit", std::numeric_limits<int>::max(), false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripts s{c.start};
        const auto call = [&] {
            if (c.bexor) {
                s.bexor->CallbackadScript();
            } else {
                s.back->CallbackadScript();
            }
        };
        EXPECT_EQ(s.shows(static_cast<int>(c.shows.size()), call), c.shows);
    }
}

} // namespace
