#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One car's handling, read from content data. Lengths in metres, forces in newtons, speeds in km/h,
// angles in degrees.
struct CarHandling {
    std::string name;
    float mass = 1300;
    float length = 4.3f;
    float width = 1.8f;
    float wheelbase = 2.6f;
    float track = 1.55f;
    float engineForce = 7500;
    float topGearShare = 0.45f;
    int gears = 5;
    float maxspeed = 180;
    float reverseSpeed = 30;
    float brakeForce = 14000;
    float frontGrip = 1.15f;
    float rearGrip = 1.0f;
    float handbrakeGrip = 0.35f;
    float slideSteerAngle = 8; // the steering lock in a slide without a drift upgrade
    float lowSpeedSteerAngle = 38;
    float highSpeedSteerAngle = 12;
    float highSpeedSteerAngleAtSpeed = 140;
    float steerRate = 160;
    float rollingResistance = 30;
    float airDrag = 0.4f;
    float minimumCollisionForce = 6;
};

// The cars of a handling file ({"cars": [ {...}, ... ]}); a missing field keeps its default, a value the car
// model cannot run with is refused.
engine::Result<std::vector<CarHandling>> parse_car_handling(std::string_view json_text);
engine::Result<std::vector<CarHandling>> load_car_handling(const std::filesystem::path& path);

} // namespace platform
