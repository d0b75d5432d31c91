#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/OperationTable.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/SkidTrail.h"

#include <array>

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody;
} // namespace engine

// The car package's car: four wheels on one rigid body, driven by the tire model each physics step.
// The player's car reads the driving controls; an AI or test sets `externalController` and the inputs.
class CarController : public engine::Component {
public:
    enum WheelIndex { FrontLeft, FrontRight, RearLeft, RearRight };

    struct Wheel {
        engine::Vector2 local; // x right, y forward, from the body's centre
        bool front = false;
        bool grounded = true; // an airborne wheel passes no force and reports no slip
        float sidewaysSlip = 0;
    };
    struct WheelContact {
        bool grounded = false;
        float sidewaysSlip = 0;
    };

    // Filled once by the game: its part of the per-step drift feed and of the crash handling. Without
    // them the car does the package's own part only.
    static void (*driftFeed)(CarController& car, bool sliding);
    static void (*crashHandler)(CarController& car, engine::Collision& collision);
    // The game's engine toggle and start sequence; without them a toggle switches the engine at once and a
    // start turns it on at once.
    static void (*engineToggle)(CarController& car);
    static engine::Routine (*engineStartRoutine)(CarController& car);

    struct Statics {
        bool engineStarting = false;
        engine::Ref<CarController> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    // Handling (ApplyHandling sets these from data; the race changes `maxspeed`).
    platform::CarHandling handling;
    float maxspeed = 180;
    float minimumCollisionForce = 6;
    // Steering lock (degrees) while the car slides: `min_SteerAngle` as a slide begins, widening to
    // `max_SteerAngle` in a deep one; the car's own `slideSteerAngle` is the floor of both.
    float min_SteerAngle = 0;
    float max_SteerAngle = 0;

    // Assists.
    bool ABS = false;
    bool TCS = false;
    bool ESP = false;
    bool tractionHelper = false;
    bool steeringHelper = false;

    // Inputs: throttle, brake, handbrake 0..1, steer -1..1. The player's car takes them from the driving
    // controls each step; a car with `externalController` keeps what its driver sets.
    bool externalController = false;
    float throttleInput = 0;
    float brakeInput = 0;
    float handbrakeInput = 0;
    float steerInput = 0;

    // Engine and state.
    bool runEngineAtAwake = false;
    bool engineRunning = false;
    float fuelInput = 0;
    int currentGear = 0; // -1 reverse, 0 first
    float speed = 0;     // km/h
    float steerAngle = 0;
    float slideAngle = 0; // degrees between heading and travel, +right, from the last step
    bool isPlayer = true;
    bool driftingNow = false;
    float driftAngle = 0;
    float damage = 0; // 0..1, lowers engine power
    bool repairNow = false;
    std::array<Wheel, 4> wheels{};
    // What the rear tyres have drawn on the ground while sliding.
    platform::SkidTrail skids;

    engine::Ref<engine::AudioSource> engineStartSound;
    engine::Ref<engine::AudioSource> crashSound;
    // Looping: the engine's note rises with the speed while it runs; the tyres screech while a rear one
    // slides.
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<engine::AudioSource> skidSound;
    engine::Ref<engine::ParticleSystem> contactSparkle;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    // Handling data to fields, rigid body mass and box collider size, when those are present.
    void ApplyHandling(const platform::CarHandling& data);
    // A car's rigid body, box collider and controller on `car`, set from `data`.
    static CarController& Assemble(engine::GameObject& car, const platform::CarHandling& data);

    WheelContact GetGroundContact(int wheel) const;
    // Front-wheel angle (degrees) a full steer asks for at the current speed and slide.
    float SteeringLock() const;
    // The lock the car has in a slide of `slideAngle`.
    float SlideLock() const;
    void DriftVariables();
    // The package's engine-start button.
    void StartEngineSequence();
    void KillOrStartEngine();
    void PlayEngineStartSound();

    static const engine::Operations<CarController> operations;

    CarController();

private:
    engine::Rigidbody* body();
    void lay_out_wheels();
    void mark_ground();
    void update_sounds();
    void read_driver();
    struct StepFrame;
    void drive(engine::Rigidbody& body, float dt);
    void steer(float dt);
    float powertrain(float mass, float forward_speed, float resist, float dt, float& brake);
    void tire_forces(engine::Rigidbody& body, const StepFrame& frame, Wheel& wheel);
    void assist(engine::Rigidbody& body, engine::Vector2 forward);

    engine::Ref<engine::Rigidbody> body_;
    float travel_heading_ = 0; // degrees
    float travel_rate_ = 0;    // rad/s, +right
};
