#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
struct AdWorld;
}

namespace app {

// What the player does with each offered video: watches it to the end, closes it early, or never taps an
// offer (a video that starts by itself is closed early).
enum class Viewer { Watch, Close, None };

std::optional<Viewer> parse_viewer(std::string_view text);
// The rewarded videos' viewer in the ad world.
void apply_viewer(Viewer viewer, platform::AdWorld& world);

// The player at a race's reward offers, one look per frame, by taps only: with Watch and Close it takes the
// timed coin button when it shows, lets the double-coins countdown run out, claims the multiplier and taps a
// failed race's revive once; it declines what it does not take, so the level end reaches its buttons.
class PopupPlayer {
public:
    explicit PopupPlayer(Viewer viewer) : viewer_(viewer) {}

    // While `looking` holds, the player answers nothing: what is on screen stays up for its eyes.
    void hold_while(std::function<bool()> looking) { looking_ = std::move(looking); }

    // What the player tapped this frame, if anything.
    std::optional<std::string> play_frame();
    // The offers are over: the win or the fail dialog shows its own buttons.
    bool finished() const;

private:
    bool takes_offers() const { return viewer_ != Viewer::None; }
    std::optional<std::string> in_race();
    std::optional<std::string> at_win();
    std::optional<std::string> at_fail();
    // Nothing has happened for a while: the video the player asked for is not coming or is over.
    bool settled() const;

    Viewer viewer_;
    std::function<bool()> looking_;
    bool timer_button_seen_ = false;
    bool claimed_ = false;
    bool revived_ = false;
    float last_tap_ = -1e9f;
    float zero_since_ = 0; // when the win countdown last read other than 0
};

} // namespace app
