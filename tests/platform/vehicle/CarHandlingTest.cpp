/*
 * Checks the car handling data in two steps: the shipped file is loaded from disk and each car
 * compared with the one before it, then short texts go straight to the parser to pin its error
 * messages and defaults. Both entry points give back a result that tests false on failure and then
 * carries the message in error()->what. The order of the cars in the file matters, since the
 * comparisons run from slower to faster.
 */
#include "platform/vehicle/CarHandling.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CarHandling, StoreCarsAreTenAndFasterCarsAreFaster) {
    auto cars = platform::load_car_handling(VELMORA_SOURCE_DIR "/content/data/cars.json");
    ASSERT_TRUE(cars) << cars.error()->what;
    ASSERT_EQ(cars->size(), 10u);
    for (std::size_t i = 1; i < cars->size(); ++i) {
        SCOPED_TRACE((*cars)[i].name);
        EXPECT_GT((*cars)[i].maxspeed, (*cars)[i - 1].maxspeed);
        // Force per mass is the acceleration; unlike top speed it may stay equal from one car to
        // the next.
        EXPECT_GE((*cars)[i].engineForce / (*cars)[i].mass, (*cars)[i - 1].engineForce / (*cars)[i - 1].mass);
        // top gear must pull past the drag at top speed, or the car never gets there
        const float v = (*cars)[i].maxspeed / 3.6f;
        // The speed was turned from km/h into m/s, so one resistance grows with v and the other
        // with its square.
        const float drag = (*cars)[i].rollingResistance * v + (*cars)[i].airDrag * v * v;
        EXPECT_GT((*cars)[i].engineForce * (*cars)[i].topGearShare, drag);
        // and better at drifting: a wider lock in a slide, a rear that breaks loose sooner
        EXPECT_GT((*cars)[i].slideSteerAngle, (*cars)[i - 1].slideSteerAngle);
        EXPECT_LE((*cars)[i].handbrakeGrip, (*cars)[i - 1].handbrakeGrip);
    }
}

struct BadHandling {
    const char* text;
    const char* error;
};

// Array positions in the reported path count from zero, so the bad third car is named as /cars/2.
TEST(CarHandling, RefusesWhatIsNotAHandlingFileNamingTheField) {
    const BadHandling cases[] = {
        {"", "cars.json: not valid JSON at byte 1"},
        {"[]", "cars.json: expected an object, got []"},
        {R"({"cars": 3})", "cars.json: /cars: expected an array, got 3"},
        {R"({"cars": [5]})", "cars.json: /cars/0: expected an object, got 5"},
        {R"({"cars": [{}, {}, {"maxspeed": "fast"}]})",
         R"(cars.json: /cars/2/maxspeed: expected a number in [1, 400], got "fast")"},
        {R"({"cars": [{"mass": 0}]})", "cars.json: /cars/0/mass: expected a number above 0, got 0"},
        {R"({"cars": [{"gears": 2.5}]})",
         "cars.json: /cars/0/gears: expected a whole number in [1, 12], got 2.5"},
        {R"({"cars": [{"name": 7}]})", "cars.json: /cars/0/name: expected a string, got 7"},
    };
    for (const auto& [text, expected] : cases) {
        const auto cars = platform::parse_car_handling(text);
        ASSERT_FALSE(cars) << text;
        EXPECT_EQ(cars.error()->what, expected);
    }
    const auto missing = platform::load_car_handling("/no/such/file.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error()->what, "/no/such/file.json: cannot be read");
}

TEST(CarHandling, MissingFieldsKeepTheirDefaults) {
    // The price is a field the test expects the parser to pass over without an error.
    auto cars = platform::parse_car_handling(R"({"cars": [{"name": "x", "maxspeed": 99, "price": 500}]})");
    ASSERT_TRUE(cars) << cars.error()->what;
    ASSERT_EQ(cars->size(), 1u);
    EXPECT_EQ((*cars)[0].name, "x");
    EXPECT_EQ((*cars)[0].maxspeed, 99);
    // Compared with a freshly built CarHandling, so changing the default mass does not break the
    // test.
    EXPECT_EQ((*cars)[0].mass, platform::CarHandling{}.mass);
}

} // namespace
