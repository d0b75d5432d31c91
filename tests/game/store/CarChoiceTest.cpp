#include "game/store/CarChoice.h"

#include "game/save/Data_Utility.h"
#include "game/store/Store_Manager.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A save store that owns the first car and car 3 with its first drift upgrade.
class CarChoiceTest : public ::testing::Test {
protected:
    CarChoiceTest() {
        engine::GameObject::Create("SaveStore").AddComponent<Data_Utility>();
        process->step();
        auto& saved = Data_Utility::statics;
        saved._Player[3] = 1;
        saved._PlayerDrift[static_cast<std::size_t>(Store_Manager::drift_flags(3)->first)] = 1;
    }

    engine::TestProcess process;
};

// A choice outside the store is refused by both ways of taking a car, with nothing changed; a car or upgrade
// the save does not hold is refused only for owning, and can still be tried.
TEST_F(CarChoiceTest, OwnedCarsAreSelectedAndOnlyCarsOfTheStoreAreTried) {
    struct Case {
        CarChoice choice;
        std::optional<std::string> not_owned; // none: the save holds it
        bool tried;
    };
    const Case cases[] = {
        {{3, 1}, std::nullopt, true},
        {{0, 0}, std::nullopt, true},
        {{3, 2}, "drift upgrade 2 of car 3 is not bought", true},
        {{5, 0}, "car 5 is not owned", true},
        {{-1, 0}, "car -1 is not a car of the store", false},
        {{10, 0}, "car 10 is not a car of the store", false},
        {{3, 3}, "drift level 3 is not a level of the store", false},
        {{3, -1}, "drift level -1 is not a level of the store", false},
    };
    auto& saved = Data_Utility::statics;
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.choice.car) + " drift " +
                     std::to_string(c.choice.drift_level));
        EXPECT_EQ(not_owned(c.choice), c.not_owned);
        const bool owned = !c.not_owned;
        saved.Current_Player = saved.PlayerCurrentDrift = 0;
        EXPECT_EQ(select_car(c.choice), owned);
        EXPECT_EQ(saved.Current_Player, owned ? c.choice.car : 0);
        saved.Current_Player = saved.PlayerCurrentDrift = 0;
        EXPECT_EQ(try_car(c.choice), c.tried);
        EXPECT_EQ(saved.Current_Player, c.tried ? c.choice.car : 0);
        EXPECT_EQ(saved.PlayerCurrentDrift, c.tried ? c.choice.drift_level : 0);
        EXPECT_EQ(saved._Player[5], 0) << "nothing is granted";
    }
}

} // namespace
