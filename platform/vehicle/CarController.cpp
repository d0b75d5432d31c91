/*
 * Simulates a car as one rigid body pushed by impulses at its four wheels in each physics step.
 * FixedUpdate takes the inputs, runs drive, then derives the drift state, skid marks and sounds
 * from the slip the wheels left behind. Within drive the order matters: speed and slide angle are
 * measured first because steering, gear choice and assists read them, and the steering angle must
 * be settled before the wheels use it. Engine hooks replace the built-in start and toggle when
 * set, while the drift and crash hooks run beside the built-in work.
 */
#include "platform/vehicle/CarController.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/TireModel.h"

#include <algorithm>
#include <cmath>

engine::ProcessStatics<CarController::Statics> CarController::statics;

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
namespace tire = platform::tire;

namespace {

// A wheel that spins or locks keeps this share of its side grip.
constexpr float spinning_side_share = 0.35f;
// Traction control lets a driven wheel use this share of its grip for drive.
constexpr float tcs_share = 0.85f;
// Without ABS a brake pressed past this locks the wheels above `lock_speed_kmh`.
constexpr float lock_brake = 0.8f;
constexpr float lock_speed_kmh = 10;
constexpr float abs_share = 0.9f;
// The front axle takes 0.6 of the brake force and the rear the remaining 0.4, split evenly between
// the two wheels of each axle.
constexpr float front_brake_share = 0.6f;
constexpr float reverse_force_share = 0.6f;
// ESP lets a slide run to the steering lock and this far past it, then holds it there.
constexpr float esp_margin_deg = 12;
constexpr float esp_strength = 0.3f;
// The slide lock takes over from the grip-capped lock between these body slip angles.
constexpr float slide_from_deg = 2;
constexpr float slide_to_deg = 6;
constexpr float slide_deep_deg = 30;
constexpr float slide_hold_strength = 0.1f;
constexpr float esp_catch_strength = 0.1f;
constexpr float esp_closing = 3;      // 1/s
constexpr float lift_throttle = 0.2f; // below it the driver has lifted off
constexpr float steering_helper_strength = 0.05f;
constexpr float counter_steer_strength = 0.5f;
constexpr float counter_steer_max = 15;
constexpr float drift_slip = 0.1f;
constexpr float screech_speed = 8; // km/h: below it a sliding tyre is too slow to be heard
constexpr float grip_steer_share = 0.9f;
constexpr float damage_per_speed = 0.02f; // per m/s of impact above the crash threshold
constexpr float damage_power_loss = 0.5f;

Vector2 plane(Vector3 v) {
    return {v.x, v.z};
}

} // namespace

// These hooks start out null, and each caller tests its hook before using it.
void (*CarController::driftFeed)(CarController&, bool) = nullptr;
void (*CarController::crashHandler)(CarController&, engine::Collision&) = nullptr;
void (*CarController::engineToggle)(CarController&) = nullptr;
engine::Routine (*CarController::engineStartRoutine)(CarController&) = nullptr;

const engine::Operations<CarController> CarController::operations{
    {"StartEngineSequence", &CarController::StartEngineSequence},
};

CarController::CarController() {
    lay_out_wheels();
}

// Places the wheels around the body's centre: a track of 1.55 and a wheelbase of 2.6 put the front
// left wheel at (-0.775, 1.3). Assigning whole wheels also resets them to grounded with no slip.
void CarController::lay_out_wheels() {
    const float x = handling.track * 0.5f;
    const float y = handling.wheelbase * 0.5f;
    wheels[FrontLeft] = {{-x, y}, true};
    wheels[FrontRight] = {{x, y}, true};
    wheels[RearLeft] = {{-x, -y}, false};
    wheels[RearRight] = {{x, -y}, false};
}

void CarController::ApplyHandling(const platform::CarHandling& data) {
    handling = data;
    // The powertrain and the engine sound read this copy, not handling.maxspeed, so applying
    // handling again discards a top speed set in between.
    maxspeed = data.maxspeed;
    minimumCollisionForce = data.minimumCollisionForce;
    lay_out_wheels();
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->set_mass(data.mass);
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->set_size({data.width, 1.4f, data.length});
    }
}

CarController& CarController::Assemble(engine::GameObject& car, const platform::CarHandling& data) {
    // The body and the collider must exist before ApplyHandling runs, because it looks them up to
    // set mass and size and skips whichever is absent.
    car.AddComponent<engine::Rigidbody>();
    car.AddComponent<engine::BoxCollider>();
    CarController& controller = car.AddComponent<CarController>();
    controller.ApplyHandling(data);
    return controller;
}

void CarController::Awake() {
    // The car that wakes last becomes the shared instance.
    statics.instance = this;
    body_ = GetComponent<engine::Rigidbody>();
    if (runEngineAtAwake) {
        engineRunning = true;
        fuelInput = 1;
    }
}

// Looks the rigid body up again while none is cached, so one added after Awake is still found.
// Returns null if the car has none.
engine::Rigidbody* CarController::body() {
    if (!body_) {
        body_ = GetComponent<engine::Rigidbody>();
    }
    return body_.get();
}

void CarController::FixedUpdate() {
    engine::Rigidbody* rb = body();
    if (rb == nullptr) {
        return;
    }
    // Repair comes before drive, so this step's engine power is already computed without damage.
    // The flag clears itself and works once per request.
    if (repairNow) {
        damage = 0;
        repairNow = false;
    }
    read_driver();
    drive(*rb, engine::Time::fixedDeltaTime());
    DriftVariables();
    mark_ground();
    update_sounds();
}

namespace {
// Acts only when the wanted state differs from the current one; otherwise a looping sound would
// restart at every physics step.
void play_while(engine::AudioSource* source, bool wanted) {
    if (source == nullptr || !source->isActiveAndEnabled() || wanted == source->isPlaying()) {
        return;
    }
    if (wanted) {
        source->Play();
    } else {
        source->Stop();
    }
}
} // namespace

void CarController::update_sounds() {
    play_while(engineSound.get(), engineRunning);
    if (engineSound) {
        // Pitch runs from 0.6 at rest to 2.2 at top speed: 90 km/h of 180 gives 0.6 + 1.6 * 0.5 =
        // 1.4. A top speed of zero counts as no pace, which avoids dividing by it.
        const float pace = maxspeed > 0 ? engine::Mathf::Clamp01(std::fabs(speed) / maxspeed) : 0.0f;
        engineSound->pitch = 0.6f + 1.6f * pace;
        engineSound->set_volume(0.55f + 0.45f * engine::Mathf::Clamp01(throttleInput));
    }
    // Starting at RearLeft leaves out the front wheels, which come first in the array.
    const bool sliding = std::any_of(wheels.begin() + RearLeft, wheels.end(), [](const Wheel& wheel) {
        return wheel.grounded && std::fabs(wheel.sidewaysSlip) > drift_slip;
    });
    play_while(skidSound.get(), sliding && std::fabs(speed) > screech_speed);
}

void CarController::mark_ground() {
    const engine::Transform& t = transform();
    for (const auto& [index, tyre] : {std::pair{RearLeft, platform::SkidTrail::RearLeft},
                                      std::pair{RearRight, platform::SkidTrail::RearRight}}) {
        const Wheel& wheel = wheels[index];
        const bool sliding = wheel.grounded && std::fabs(wheel.sidewaysSlip) > drift_slip;
        // The trail is told about steps without sliding too, since that is how it ends a line.
        skids.step(tyre, t.TransformPoint({wheel.local.x, 0, wheel.local.y}), sliding);
    }
}

void CarController::read_driver() {
    if (externalController) {
        return;
    }
    const platform::DriverInput::Statics& driver = platform::DriverInput::statics;
    throttleInput = driver.throttle;
    brakeInput = driver.brake;
    handbrakeInput = driver.handbrake;
    steerInput = Mathf::Clamp(driver.steer, -1.0f, 1.0f);
}

// Speed-sensitive, and never more than the rear tires can follow: the car turns on grip and slides only when
// the driver breaks the rear loose (handbrake, power, a lift at the limit).
float CarController::SteeringLock() const {
    // The grip cap works in m/s and the speed curve in km/h, hence the conversion in the next
    // call. The smaller of the two wins, and as a slide develops the result blends toward the
    // slide lock, which can widen the lock but not narrow it.
    const float by_speed = tire::steer_lock(speed, handling.lowSpeedSteerAngle, handling.highSpeedSteerAngle,
                                            handling.highSpeedSteerAngleAtSpeed);
    const float by_grip = tire::grip_steer_cap(speed / tire::kKmhPerMs, handling.wheelbase,
                                               handling.rearGrip * tire::kGravity * grip_steer_share);
    const float grip_lock = std::min(by_speed, by_grip);
    const float share = tire::slide_share(slideAngle, slide_from_deg, slide_to_deg);
    return Mathf::Lerp(grip_lock, std::max(grip_lock, SlideLock()), share);
}

float CarController::SlideLock() const {
    // The car's own angle is a floor for both bounds: with 8 here and upgrades of 0 and 30, the
    // bounds are 8 and 30 degrees.
    const float own = handling.slideSteerAngle;
    return tire::slide_lock(slideAngle, std::max(own, min_SteerAngle), std::max(own, max_SteerAngle),
                            slide_deep_deg);
}

// What every wheel of one step shares.
struct CarController::StepFrame {
    float dt, mass, inertia, load;
    Vector3 centre;
    Vector2 forward, right;
    float drive_force, brake, handbrake;
    bool locked;
};

void CarController::drive(engine::Rigidbody& rb, float dt) {
    StepFrame f{};
    f.dt = dt;
    f.mass = rb.mass();
    f.inertia = rb.inertia();
    // Each wheel carries a fixed quarter of the weight, so braking, cornering or an airborne wheel
    // shifts no load to the others.
    f.load = f.mass * tire::kGravity * 0.25f;
    f.centre = rb.worldCenterOfMass();
    f.forward = plane(transform().forward()).normalized();
    f.right = tire::side_axis(f.forward);
    const Vector2 velocity = plane(rb.velocity());
    const float forward_speed = Vector2::Dot(velocity, f.forward);
    speed = velocity.magnitude() * tire::kKmhPerMs;
    slideAngle = tire::body_slip_deg(velocity, f.forward);
    // The turning rate of the travel direction is taken from two successive headings. DeltaAngle
    // goes the short way round, so 350 to 10 degrees counts as 20 and not -340. At 1 m/s or less
    // the direction is too unsteady to use and the rate is zero.
    const float travel = tire::heading(velocity);
    travel_rate_ =
        velocity.magnitude() > 1 ? Mathf::DeltaAngle(travel_heading_, travel) * Mathf::Deg2Rad / dt : 0;
    travel_heading_ = travel;

    steer(dt);
    const float resist = tire::resistance(forward_speed, handling.rollingResistance, handling.airDrag);
    rb.AddForce(Vector3(f.forward.x, 0, f.forward.y) * (resist * dt), engine::ForceMode::Impulse);
    // The powertrain gets this copy by reference and may zero or raise it, leaving brakeInput
    // untouched. The lock test below must follow that call so that it judges the adjusted brake.
    f.brake = brakeInput;
    f.drive_force = powertrain(f.mass, forward_speed, resist, dt, f.brake);
    f.locked = !ABS && f.brake > lock_brake && speed > lock_speed_kmh;
    f.handbrake = Mathf::Clamp01(handbrakeInput);
    for (Wheel& wheel : wheels) {
        tire_forces(rb, f, wheel);
    }
    assist(rb, f.forward);
}

void CarController::steer(float dt) {
    const float lock = SteeringLock();
    // The clamp after the helper's correction keeps counter-steering within the same lock the
    // driver has.
    float target = Mathf::Clamp(steerInput, -1.0f, 1.0f) * lock;
    if (tractionHelper) {
        target += tire::counter_steer_deg(slideAngle, counter_steer_strength, counter_steer_max);
    }
    steerAngle = tire::steer_toward(steerAngle, Mathf::Clamp(target, -lock, lock), handling.steerRate, dt);
}

// Forward on the throttle; backwards on the brake from a standstill; the throttle brakes a car rolling back.
float CarController::powertrain(float mass, float forward_speed, float resist, float dt, float& brake) {
    const bool fed = engineRunning && fuelInput > 0;
    // Full damage leaves half the power; damage of 0.5 leaves 0.75.
    const float power = Mathf::Clamp01(fuelInput) * (1.0f - damage_power_loss * damage);
    // While the car rolls forward at 0.5 m/s or more the brake pedal brakes; below that it becomes
    // the reverse throttle, unless the throttle or handbrake is also in use.
    const bool reversing =
        brakeInput > 0.1f && throttleInput < 0.05f && handbrakeInput < 0.5f && forward_speed < 0.5f;
    if (reversing) {
        currentGear = -1;
        // Without this the same pedal would brake the wheels it is meant to drive backwards.
        brake = 0;
        if (!fed) {
            return 0;
        }
        // Resistance and speed are negated so that the forward calculation serves for reverse, and
        // the result is negated back. With 7500 N, full brake and full power, the force asked for
        // is 4500 N.
        return -tire::capped_drive(handling.engineForce * reverse_force_share * brakeInput * power, -resist,
                                   mass, -forward_speed, handling.reverseSpeed / tire::kKmhPerMs, dt);
    }
    const float top = maxspeed / tire::kKmhPerMs;
    currentGear = tire::auto_gear(forward_speed, top, handling.gears);
    // Between -0.5 m/s and zero the throttle already drives forward, so braking hands over to
    // pulling away without waiting for an exact stop.
    if (forward_speed < -0.5f) {
        brake = std::max(brake, throttleInput);
        return 0;
    }
    if (!fed) {
        return 0;
    }
    const float pull =
        tire::gear_force(handling.engineForce, currentGear, handling.gears, handling.topGearShare) *
        Mathf::Clamp01(throttleInput) * power;
    return tire::capped_drive(pull, resist, mass, forward_speed, top, dt);
}

void CarController::tire_forces(engine::Rigidbody& rb, const StepFrame& f, Wheel& wheel) {
    if (!wheel.grounded) {
        wheel.sidewaysSlip = 0;
        return;
    }
    // The offset is laid out from the centre of mass and the point is kept at its height, so these
    // horizontal impulses turn the car about the vertical axis without pitching or rolling it.
    const Vector2 arm = f.right * wheel.local.x + f.forward * wheel.local.y;
    const Vector3 point{f.centre.x + arm.x, f.centre.y, f.centre.z + arm.y};
    const float turn = wheel.front ? steerAngle * Mathf::Deg2Rad : 0.0f;
    const Vector2 rolling = f.forward * std::cos(turn) + f.right * std::sin(turn);
    const Vector2 axle = tire::side_axis(rolling);
    const bool rear = !wheel.front;
    // Grip is an impulse for this step, which is why the drive and brake forces below are
    // multiplied by dt before being compared with it.
    const float limit = tire::grip_limit(rear ? handling.rearGrip : handling.frontGrip, f.load, f.dt);

    // Along the wheel: drive at the rear, the brakes, the handbrake dragging the rear.
    float along = 0;
    bool slipping = f.locked;
    if (rear) {
        const float push = f.drive_force * 0.5f * f.dt;
        const float cap = TCS ? limit * tcs_share : limit;
        // Judged on the push asked for, because once clamped it can no longer exceed the cap.
        slipping = slipping || std::fabs(push) > cap;
        along = Mathf::Clamp(push, -cap, cap);
    }
    const float share = rear ? 1.0f - front_brake_share : front_brake_share;
    // At full pedal 14000 N gives 4200 N per front wheel and 2800 N per rear wheel, before the
    // grip limit applies.
    float brake_limit = handling.brakeForce * share * 0.5f * Mathf::Clamp01(f.brake) * f.dt;
    brake_limit = std::min(brake_limit, ABS ? limit * abs_share : limit);
    if (rear) {
        // The handbrake sets a minimum and does not add to the foot brake; at full pull with a
        // handbrakeGrip of 0.35 the rear may drag with 0.35 of its grip.
        brake_limit = std::max(brake_limit, limit * handling.handbrakeGrip * f.handbrake);
    }
    const float roll_mass = tire::effective_mass(f.mass, f.inertia, arm, rolling);
    const float roll_speed = Vector2::Dot(plane(rb.GetPointVelocity(point)), rolling);
    // The brake is worked out against the rolling speed the wheel would have after the drive push.
    // The floor on the mass prevents a division by zero.
    along += tire::brake_impulse(roll_speed + along / std::max(roll_mass, 1e-3f), roll_mass, brake_limit);
    along = Mathf::Clamp(along, -limit, limit);
    rb.AddForceAtPosition(Vector3(rolling.x, 0, rolling.y) * along, point, engine::ForceMode::Impulse);

    // Across the wheel: cancel the sideways slide up to what grip is left.
    float side = slipping ? limit * spinning_side_share : tire::side_limit(limit, along, spinning_side_share);
    if (rear) {
        // Half a handbrake with a handbrakeGrip of 0.35 leaves 0.675 of the side grip. The lower
        // limit wins, so this does not multiply with the loss from spinning or locking.
        side = std::min(side, limit * Mathf::Lerp(1.0f, handling.handbrakeGrip, f.handbrake));
    }
    const float side_mass = tire::effective_mass(f.mass, f.inertia, arm, axle);
    const tire::SideGrip grip = tire::side_grip(plane(rb.GetPointVelocity(point)), rolling, side_mass, side);
    rb.AddForceAtPosition(Vector3(axle.x, 0, axle.y) * grip.impulse, point, engine::ForceMode::Impulse);
    // Kept for the drift state, skid marks and screech, which run after all wheels are done.
    wheel.sidewaysSlip = grip.slip;
}

// In a slide, traction help holds the slide angle while the driver is on the throttle; off the throttle, ESP
// swings the heading back to the direction of travel. Beyond the lock and a margin ESP stops a spin.
void CarController::assist(engine::Rigidbody& rb, Vector2 forward) {
    const bool handbraking = handbrakeInput > 0.1f;
    const float yaw_rate = rb.angularVelocity().y;
    const float slide = tire::slide_share(slideAngle, slide_from_deg, slide_to_deg);
    const float power = Mathf::Clamp01(throttleInput);
    // Fades from 1 at no throttle through 0.5 at 0.1 to 0 at 0.2 and above, so the catch below
    // gives way as the driver returns to the throttle.
    const float lifted = 1 - Mathf::Clamp01(throttleInput / lift_throttle);
    if (tractionHelper) {
        // A closing rate of zero asks for the angle to be held, whereas the ESP call below passes
        // esp_closing to bring it down.
        const float impulse = tire::slide_yaw_assist(slideAngle, yaw_rate, travel_rate_, 0, rb.inertia(),
                                                     slide_hold_strength * slide * power);
        rb.AddTorque({0, impulse, 0}, engine::ForceMode::Impulse);
    }
    // The handbrake suspends this catch so that a slide the driver provokes is not undone, but the
    // spin guard below stays active.
    if (ESP && !handbraking) {
        const float impulse = tire::slide_yaw_assist(slideAngle, yaw_rate, travel_rate_, esp_closing,
                                                     rb.inertia(), esp_catch_strength * slide * lifted);
        rb.AddTorque({0, impulse, 0}, engine::ForceMode::Impulse);
    }
    if (ESP) {
        // With a slide lock of 8 degrees the guard's limit is 20.
        const float limit = SlideLock() + esp_margin_deg;
        const float impulse = tire::spin_guard(slideAngle, yaw_rate, limit, rb.inertia(), esp_strength);
        rb.AddTorque({0, impulse, 0}, engine::ForceMode::Impulse);
    }
    if (steeringHelper && !handbraking) {
        const Vector2 axle = tire::side_axis(forward);
        const float across = Vector2::Dot(plane(rb.velocity()), axle);
        // Takes away a twentieth of the sideways speed per step, for example 0.1 of 2 m/s, so its
        // strength over time depends on the step length.
        const Vector2 impulse = axle * (-across * rb.mass() * steering_helper_strength);
        rb.AddForce({impulse.x, 0, impulse.y}, engine::ForceMode::Impulse);
    }
}

CarController::WheelContact CarController::GetGroundContact(int wheel) const {
    // An index out of range gets the same answer as an airborne wheel: not grounded, no slip.
    if (wheel < 0 || wheel >= static_cast<int>(wheels.size())) {
        return {};
    }
    const Wheel& w = wheels[static_cast<std::size_t>(wheel)];
    return w.grounded ? WheelContact{true, w.sidewaysSlip} : WheelContact{};
}

void CarController::DriftVariables() {
    const WheelContact contact = GetGroundContact(RearRight);
    // driftingNow still holds the previous step's result here, so a slide must last into a second
    // step before driftAngle leaves zero.
    driftAngle = speed > 1 && driftingNow ? contact.sidewaysSlip : 0.0f;
    const bool sliding = std::fabs(contact.sidewaysSlip) > drift_slip;
    driftingNow = sliding;
    // Called in every step, sliding or not, so the receiver can also see a drift end.
    if (driftFeed != nullptr) {
        driftFeed(*this, sliding);
    }
}

void CarController::OnCollisionEnter(engine::Collision& collision) {
    const float impact = collision.relativeVelocity.magnitude();
    // Later code relies on this check for having a first contact to read.
    if (collision.contactCount < 1 || impact < minimumCollisionForce) {
        return;
    }
    if (crashSound && crashSound->isActiveAndEnabled()) {
        crashSound->Play();
    }
    // The handler runs before the damage is raised, so it sees the value from before this impact.
    if (crashHandler != nullptr) {
        crashHandler(*this, collision);
    }
    // An impact of 16 m/s against a threshold of 6 adds 10 * 0.02 = 0.2, and the total stops at 1.
    damage = std::min(1.0f, damage + (impact - minimumCollisionForce) * damage_per_speed);
    if (contactSparkle && contactSparkle->isActiveAndEnabled()) {
        contactSparkle->transform().set_position(collision.GetContact(0).point);
        contactSparkle->Play();
    }
}

void CarController::StartEngineSequence() {
    // With a routine set, switching on the engine and fuel is left entirely to it.
    if (engineStartRoutine != nullptr) {
        StartCoroutine(engineStartRoutine(*this));
        return;
    }
    engineRunning = true;
    fuelInput = 1;
}

void CarController::KillOrStartEngine() {
    if (engineToggle != nullptr) {
        engineToggle(*this);
        return;
    }
    engineRunning = !engineRunning;
    // Fuel follows the engine flag because the powertrain needs both to deliver drive.
    fuelInput = engineRunning ? 1.0f : 0.0f;
}

void CarController::PlayEngineStartSound() {
    if (engineStartSound && engineStartSound->isActiveAndEnabled()) {
        engineStartSound->Play();
    }
}
