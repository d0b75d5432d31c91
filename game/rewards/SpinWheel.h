#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <vector>

// The prize wheel's model: a spin that speeds up and slows down on a turned object, then reports the sector
// it stopped on (from 1) to every result callback.
class SpinWheel {
public:
    using ResultCallback = std::function<void(int sector)>;

    explicit SpinWheel(int sectors);

    float degrees;       // per sector
    int numberOfRewards; // sector count
    float maxTime = 4.0f;
    float minTime = 2.0f;
    float timeToSlow = 1.0f;
    float offSet = 0.0f;
    float speed = 20.0f; // degrees per step at full speed
    engine::Ref<engine::GameObject> go;

    // Run on the screen's component, which it ends with.
    engine::Routine StartNewRun();
    // Result callbacks by id, so one can be removed again.
    int AddCallback(ResultCallback callback);
    void RemoveCallback(int id);

    void setSlowingTime(float seconds);
    void setMaxTime(float seconds);
    void setMinTime(float seconds);
    void setOffset();
    bool hasOffset() const { return offSet != 0.0f; }
    void setWheel(engine::GameObject& wheel) { go = wheel; }
    void setVelocity(float degrees_per_step) { speed = degrees_per_step; }

    // The sector under a z angle: the angle is first brought into [0, 360), so a full turn or a negative
    // angle reads like its twin instead of naming a sector that does not exist.
    static int SectorOf(float z_degrees, int sectors);

private:
    struct Entry {
        int id;
        ResultCallback callback;
    };
    std::vector<Entry> reward;
    int next_id_ = 1;
};
