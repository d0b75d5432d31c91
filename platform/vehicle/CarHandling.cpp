#include "platform/vehicle/CarHandling.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {
namespace {

using nlohmann::json;

bool read(const json& car, const char* key, float& field, std::string& error) {
    auto it = car.find(key);
    if (it == car.end()) {
        return true;
    }
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    field = it->get<float>();
    return true;
}

bool read(const json& car, const char* key, int& field, std::string& error) {
    auto it = car.find(key);
    if (it == car.end()) {
        return true;
    }
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 12) {
        error = std::string("\"") + key + "\" is not a whole number from 1 to 12";
        return false;
    }
    field = it->get<int>();
    return true;
}

bool read_car(const json& car, CarHandling& out, std::string& error) {
    if (!car.is_object()) {
        error = "a car is not an object";
        return false;
    }
    if (auto it = car.find("name"); it != car.end() && it->is_string()) {
        out.name = it->get<std::string>();
    }
    return read(car, "mass", out.mass, error) && read(car, "length", out.length, error) &&
           read(car, "width", out.width, error) && read(car, "wheelbase", out.wheelbase, error) &&
           read(car, "track", out.track, error) && read(car, "engineForce", out.engineForce, error) &&
           read(car, "topGearShare", out.topGearShare, error) && read(car, "gears", out.gears, error) &&
           read(car, "maxspeed", out.maxspeed, error) && read(car, "reverseSpeed", out.reverseSpeed, error) &&
           read(car, "brakeForce", out.brakeForce, error) && read(car, "frontGrip", out.frontGrip, error) &&
           read(car, "rearGrip", out.rearGrip, error) &&
           read(car, "handbrakeGrip", out.handbrakeGrip, error) &&
           read(car, "lowSpeedSteerAngle", out.lowSpeedSteerAngle, error) &&
           read(car, "highSpeedSteerAngle", out.highSpeedSteerAngle, error) &&
           read(car, "highSpeedSteerAngleAtSpeed", out.highSpeedSteerAngleAtSpeed, error) &&
           read(car, "steerRate", out.steerRate, error) &&
           read(car, "rollingResistance", out.rollingResistance, error) &&
           read(car, "airDrag", out.airDrag, error) &&
           read(car, "minimumCollisionForce", out.minimumCollisionForce, error);
}

// Values the car model cannot run with (a zero mass divides by zero).
bool plausible(const CarHandling& car, std::string& error) {
    if (car.mass <= 0 || car.length <= 0 || car.width <= 0 || car.wheelbase <= 0 || car.track <= 0 ||
        car.maxspeed <= 0) {
        error = "car \"" + car.name + "\": mass, sizes and maxspeed must be above 0";
        return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<CarHandling>> parse_car_handling(std::string_view json_text, std::string& error) {
    json doc = json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("cars") || !doc["cars"].is_array()) {
        error = "not a handling file: expected {\"cars\": [...]}";
        return std::nullopt;
    }
    std::vector<CarHandling> cars;
    for (const json& car : doc["cars"]) {
        CarHandling handling;
        if (!read_car(car, handling, error) || !plausible(handling, error)) {
            return std::nullopt;
        }
        cars.push_back(std::move(handling));
    }
    return cars;
}

std::optional<std::vector<CarHandling>> load_car_handling(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse_car_handling(text.str(), error);
}

} // namespace platform
