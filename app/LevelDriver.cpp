#include "app/LevelDriver.h"

#include "content/scenes/Track.h"
#include "engine/core/Engine.h"
#include "game/race/Game_Manager.h"
#include "game/rewards/gamead_manager.h"
#include "game/save/Data_Utility.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileButtons.h"

#include <algorithm>

namespace app {

namespace {

using driver::Vec;
using GameStatus = Game_Manager::GameStatus;

Vec plane(engine::Vector3 v) {
    return {v.x, v.z};
}

// The racing line, from the player's start round the lap.
std::vector<Vec> racing_line(const content::Track& track) {
    std::vector<Vec> line;
    const std::size_t n = track.centre.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo turns the list: with 5 points and player_start 3 the order is 3, 4, 0, 1, 2.
        // An empty centre skips the loop, so n is not zero here.
        line.push_back(track.centre[(static_cast<std::size_t>(track.player_start) + i) % n]);
    }
    return line;
}

} // namespace

// How far each car has come round the lap since the start signal, so that the order of the cars can be told
// when the race ends. The line starts at the player's start.
class RaceOrder {
public:
    RaceOrder(std::vector<Vec> line, float width) : line_(std::move(line)), half_width_(width / 2) {
        along_.push_back(0);
        for (std::size_t i = 0; i < line_.size(); ++i) {
            along_.push_back(along_.back() + Vec::Distance(line_[i], line_[(i + 1) % line_.size()]));
        }
    }

    // The player first, then the opponents; a car behind the start counts as behind it.
    void add(const engine::GameObject& car) {
        const OnLine on = nearest(plane(car.transform().position()), 0, line_.size());
        cars_.push_back({car, on.segment, on.arc, on.arc > lap() / 2 ? on.arc - lap() : on.arc});
    }

    void update() {
        for (Car& car : cars_) {
            if (!car.object) {
                continue;
            }
            const OnLine on = follow(car, plane(car.object->transform().position()));
            float moved = on.arc - car.last_arc;
            if (moved > lap() / 2) {
                moved -= lap();
            } else if (moved < -lap() / 2) {
                moved += lap();
            }
            car.progress += moved;
            car.last_arc = on.arc;
            car.segment = on.segment;
        }
    }

    int player_position() const {
        int position = 1;
        for (std::size_t i = 1; i < cars_.size(); ++i) {
            position += cars_[i].progress > cars_[0].progress ? 1 : 0;
        }
        return position;
    }

private:
    struct Car {
        engine::Ref<const engine::GameObject> object;
        std::size_t segment;
        float last_arc;
        float progress;
    };
    struct OnLine {
        std::size_t segment = 0;
        float arc = 0;      // metres along the line
        float distance = 0; // metres from it, squared
    };

    // Segments either side of a car's last one that a frame's move can reach.
    static constexpr std::size_t kBehind = 2;
    static constexpr std::size_t kWindow = 8;

    float lap() const { return along_.back(); }

    // Near the car's last place on the line; the whole line when the car is off the road there (a spin, a
    // respawn).
    OnLine follow(const Car& car, Vec p) const {
        const std::size_t n = line_.size();
        const OnLine near = nearest(p, (car.segment + n - std::min(kBehind, n)) % n, std::min(kWindow, n));
        return near.distance <= half_width_ * half_width_ ? near : nearest(p, 0, n);
    }

    // The point of the line nearest p among `count` segments from `first`, round the loop.
    OnLine nearest(Vec p, std::size_t first, std::size_t count) const {
        OnLine best{first, 0, engine::Mathf::Infinity};
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = (first + k) % line_.size();
            const Vec a = line_[i];
            const Vec ab = line_[(i + 1) % line_.size()] - a;
            const float length2 = std::max(Vec::Dot(ab, ab), 1e-6f);
            const float t = engine::Mathf::Clamp01(Vec::Dot(p - a, ab) / length2);
            const float d = (p - (a + ab * t)).sqrMagnitude();
            if (d < best.distance) {
                best = {i, along_[i] + t * (along_[i + 1] - along_[i]), d};
            }
        }
        return best;
    }

    std::vector<Vec> line_;
    float half_width_;
    std::vector<float> along_;
    std::vector<Car> cars_;
};

void set_up_driver(driver::PlayerDriver& driver, const content::Track& track) {
    driver.set_route(racing_line(track), true, track.width);
    driver.set_targets(track.flags);
    std::vector<Vec> judged;
    if (track.finish) {
        // The index counts in track.centre itself, not in the turned list of racing_line().
        judged.push_back(track.centre[static_cast<std::size_t>(*track.finish)]);
    }
    if (!track.checkpoints.empty()) {
        judged.push_back(track.centre[static_cast<std::size_t>(track.checkpoints.back())]);
    }
    driver.set_judged_at(judged);
}

LevelDriver::LevelDriver(const Level& level, const content::Track& track, driver::PlayerDriver::Style style,
                         Viewer viewer, std::uint64_t seed)
    : driver_(style, seed), order_(std::make_unique<RaceOrder>(racing_line(track), track.width)),
      popups_(viewer) {
    set_up_driver(driver_, track);
    result_.level = level;
}

// Defined here because the header merely declares RaceOrder, and unique_ptr needs the full type to
// delete it.
LevelDriver::~LevelDriver() = default;

bool LevelDriver::frame() {
    if (!looked_) {
        looked_ = true;
        coins_before_ = Data_Utility::statics.Total_Cash;
    }
    // Cleared before the done_ check, so action() is empty again on calls after the end.
    action_.reset();
    if (done_) {
        return true;
    }
    if (racing_) {
        race_frame();
    } else {
        start_race_when_signalled();
    }
    return done_;
}

void LevelDriver::start_race_when_signalled() {
    Game_Manager* hub = Game_Manager::statics.instance.get();
    CarController* car = hub != nullptr ? hub->player_car() : nullptr;
    if (car == nullptr || !car->engineRunning) {
        return;
    }
    race_start_ = engine::Time::time();
    // The player must be added first: player_position() compares the others with entry 0.
    order_->add(car->gameObject());
    for (const Game_Manager::ObjectRef& ai : hub->all_AI_Vehicle) {
        if (ai && ai->activeInHierarchy()) {
            order_->add(*ai);
        }
    }
    racing_ = true;
}

void LevelDriver::race_frame() {
    Game_Manager* hub = Game_Manager::statics.instance.get();
    CarController* car = hub != nullptr ? hub->player_car() : nullptr;
    if (car == nullptr) {
        return;
    }
    if (MobileButtons* controls = MobileButtons::statics.instance.get()) {
        driver_.step(*car, *controls);
    }
    order_->update();
    // a pause is not the end: the race goes on when the player resumes
    const bool racing =
        hub->current_Status == GameStatus::Game_Play || hub->current_Status == GameStatus::Game_Pause;
    if (!race_over_ && !racing) {
        race_over_ = true;
        // Latched once, on the first frame that is neither play nor pause, since the dialog and
        // its offers may follow later.
        result_.position = order_->player_position();
        result_.race_seconds = engine::Time::time() - race_start_;
    }
    const bool won = hub->completeDialogue && hub->completeDialogue->activeSelf();
    const bool lost = hub->failedDialogue && hub->failedDialogue->activeSelf();
    if ((won || lost) && !end_dialog_seen_) {
        result_.drift = hub->Totalskid_points; // before a double-coins video doubles it
    }
    // Follows the dialogs rather than latching, so a dialog that closes and opens again has its
    // drift read anew.
    end_dialog_seen_ = won || lost;
    action_ = popups_.play_frame();
    if ((won || lost) && popups_.finished()) {
        read_end(*hub, won);
    }
}

void LevelDriver::read_end(const Game_Manager& hub, bool won) {
    result_.verdict = true;
    result_.complete = won;
    result_.drift_target = hub.target_Skid_Points;
    result_.flags = hub.flagCollected;
    result_.flags_required = hub.require_flag;
    // Read after the offers are over, so coins they have added by now are part of the difference.
    result_.coins = Data_Utility::statics.Total_Cash - coins_before_;
    result_.popups = gamead_manager::payments();
    done_ = true;
}

} // namespace app
