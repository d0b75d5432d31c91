/*
 * Turns JSON text or a JSON file into a list of CarHandling values. The two entry points differ
 * only in where the document comes from; both pass it to read_cars, which walks the required
 * "cars" member and hands each object to read_car. Every field is read over a default-built struct
 * with the range it must lie in, and the finished list goes back through the document, which makes
 * the Result.
 */
#include "platform/vehicle/CarHandling.h"

#include "engine/io/JsonDocument.h"

namespace platform {
namespace {

using Range = engine::JsonRange<double>;

// Members the car model does not know are left alone: the same file carries the store's prices, which have a
// reader of their own.
void read_car(const engine::JsonNode& car, CarHandling& out) {
    // Masses and lengths must be above zero, while forces, grips and drags may be exactly zero, so
    // a frictionless or powerless car is still accepted.
    const Range size = Range::above(0);
    const Range magnitude = Range::at_least(0);
    const Range angle = Range::between(0, 90);
    car.read("name", out.name);
    car.read("mass", out.mass, size);
    car.read("length", out.length, size);
    car.read("width", out.width, size);
    car.read("wheelbase", out.wheelbase, size);
    car.read("track", out.track, size);
    car.read("engineForce", out.engineForce, magnitude);
    car.read("topGearShare", out.topGearShare, Range{0, 1, true});
    car.read("gears", out.gears, engine::JsonRange<int>::between(1, 12));
    car.read("maxspeed", out.maxspeed, Range::between(1, 400));
    car.read("reverseSpeed", out.reverseSpeed, magnitude);
    car.read("brakeForce", out.brakeForce, magnitude);
    car.read("frontGrip", out.frontGrip, magnitude);
    car.read("rearGrip", out.rearGrip, magnitude);
    car.read("handbrakeGrip", out.handbrakeGrip, magnitude);
    car.read("slideSteerAngle", out.slideSteerAngle, angle);
    car.read("lowSpeedSteerAngle", out.lowSpeedSteerAngle, angle);
    car.read("highSpeedSteerAngle", out.highSpeedSteerAngle, angle);
    car.read("highSpeedSteerAngleAtSpeed", out.highSpeedSteerAngleAtSpeed, Range::above(0));
    car.read("steerRate", out.steerRate, magnitude);
    car.read("rollingResistance", out.rollingResistance, magnitude);
    car.read("airDrag", out.airDrag, magnitude);
    car.read("minimumCollisionForce", out.minimumCollisionForce, magnitude);
}

engine::Result<std::vector<CarHandling>> read_cars(const engine::JsonDocument& doc) {
    std::vector<CarHandling> cars;
    for (const engine::JsonNode& car : doc.root().required("cars").elements()) {
        CarHandling handling;
        // An element that is not an object is not searched for fields but still adds a default
        // entry, so list positions match those in the array.
        if (car.object()) {
            read_car(car, handling);
        }
        cars.push_back(std::move(handling));
    }
    return doc.result(std::move(cars));
}

} // namespace

engine::Result<std::vector<CarHandling>> parse_car_handling(std::string_view json_text) {
    // Text passed in directly has no path, so a fixed document name goes with it.
    return read_cars(engine::JsonDocument::parse(json_text, "cars.json"));
}

engine::Result<std::vector<CarHandling>> load_car_handling(const std::filesystem::path& path) {
    return read_cars(engine::JsonDocument::load(path));
}

} // namespace platform
