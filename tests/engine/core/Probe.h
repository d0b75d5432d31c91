#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

// Every lifecycle call, routine step and operation of every Probe, in order, as "label:what". Reset by
// each new Process.
std::vector<std::string>& journal();
// The journal entries that start with `label:`, without that prefix.
std::vector<std::string> entries_of(std::string_view label);

class Probe : public Component {
public:
    std::string label = "p";
    Ref<GameObject> buddy;
    Ref<Probe> partner;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { note(focused ? "Focus(true)" : "Focus(false)"); }

    void tick() { note("tick"); }
    void take_int(int v) { note("int " + std::to_string(v)); }
    void take_float(float v) { note("float " + std::to_string(v)); }
    void take_bool(bool v) { note(v ? "bool true" : "bool false"); }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the by-value form of a string operation
    void take_string(std::string v) { note("string " + v); }
    Routine frames(int count);
    Routine seconds(float wait);
    Routine realtime(float wait);
    Routine end_of_frame();

    void note(std::string_view what) const;

    static const Operations<Probe> operations;
};

// A component with no hooks: the frame loop never visits it.
class Quiet : public Component {
public:
    int value = 0;
};

} // namespace engine::testing
