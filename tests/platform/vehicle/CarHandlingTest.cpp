#include "platform/vehicle/CarHandling.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CarHandling, StoreCarsAreTenAndFasterCarsAreFaster) {
    std::string error;
    auto cars = platform::load_car_handling(VELMORA_SOURCE_DIR "/content/data/cars.json", error);
    ASSERT_TRUE(cars) << error;
    ASSERT_EQ(cars->size(), 10u);
    for (std::size_t i = 1; i < cars->size(); ++i) {
        SCOPED_TRACE((*cars)[i].name);
        EXPECT_GT((*cars)[i].maxspeed, (*cars)[i - 1].maxspeed);
        EXPECT_GE((*cars)[i].engineForce / (*cars)[i].mass, (*cars)[i - 1].engineForce / (*cars)[i - 1].mass);
        // top gear must pull past the drag at top speed, or the car never gets there
        const float v = (*cars)[i].maxspeed / 3.6f;
        const float drag = (*cars)[i].rollingResistance * v + (*cars)[i].airDrag * v * v;
        EXPECT_GT((*cars)[i].engineForce * (*cars)[i].topGearShare, drag);
    }
}

TEST(CarHandling, RefusesWhatIsNotAHandlingFile) {
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"cars": 3})",
        R"({"cars": [5]})",
        R"({"cars": [{"mass": "heavy"}]})",
        R"({"cars": [{"mass": 0}]})",
        R"({"cars": [{"gears": 0}]})",
        R"({"cars": [{"gears": 2.5}]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(platform::parse_car_handling(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_FALSE(platform::load_car_handling("/no/such/file.json", error));
}

TEST(CarHandling, MissingFieldsKeepTheirDefaults) {
    std::string error;
    auto cars = platform::parse_car_handling(R"({"cars": [{"name": "x", "maxspeed": 99}]})", error);
    ASSERT_TRUE(cars) << error;
    ASSERT_EQ(cars->size(), 1u);
    EXPECT_EQ((*cars)[0].name, "x");
    EXPECT_EQ((*cars)[0].maxspeed, 99);
    EXPECT_EQ((*cars)[0].mass, platform::CarHandling{}.mass);
}

} // namespace
