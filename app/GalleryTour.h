#pragma once

#include "app/driver/PlayerDriver.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class CarController;

namespace app {

// The player's tour of the game for `--gallery`: taps through the menus to a career race, drives it once on
// grip, pausing on the way, to fail it, then restarts and drifts it to a win; each screen it comes to is
// captured once it has settled. It looks once a frame, after the frame's starts and before its updates, so a
// capture shows the screen the player is looking at; a tap waits for the next look.
class GalleryTour {
public:
    GalleryTour(std::filesystem::path dir, std::ostream& out);

    void look();
    bool done() const { return next_ >= steps_.size(); }
    // The screens not reached, by file name.
    std::vector<std::string> missing() const;

private:
    struct Step {
        const char* file;              // the capture, or nullptr for a step that only taps
        std::function<bool()> showing; // the screen is up
        std::vector<const char*> taps; // buttons (UI paths) tapped afterwards, one a look
        int settle_frames = 20;        // frames the screen stays up before the capture
        // how the player drives while waiting for this screen
        driver::PlayerDriver::Style driving = driver::PlayerDriver::Style::Idle;
    };

    void drive();
    static bool tap(const char* path);

    std::filesystem::path dir_;
    std::ostream& out_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int settled_ = 0;
    std::size_t taps_done_ = 0;
    bool captured_ = false;
    driver::PlayerDriver driver_;
    driver::PlayerDriver::Style style_ = driver::PlayerDriver::Style::Idle; // of driver_
    const CarController* driven_ = nullptr;
};

} // namespace app
