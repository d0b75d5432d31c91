#pragma once

#include "app/Runner.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ScriptSession;

// The player's tour of the game for `--gallery`, on one launch: taps through the privacy notice and the
// menus to the first career level, drifts it to a win, pausing once on the way, then restarts it and drives
// it on grip to a loss. Each screen it comes to is captured once it has been up for a while. Its eyes look
// once a frame, after the frame's starts and before its updates, so a capture shows the screen the player
// is looking at; its hands are the script player's taps and drives.
class GalleryTour {
public:
    // Makes the renderer once the game is launched; what it returns lives until the last capture is written.
    using Attach = std::function<std::shared_ptr<void>()>;

    GalleryTour(std::filesystem::path dir, std::ostream& out);

    // 0 once every screen is captured, 1 when the tour stopped short of one (a line names what it waited
    // for).
    int play(const RunOptions& options, const Attach& attach);

    // The screens not captured, by file name, in the tour's order.
    std::vector<std::string> missing() const;
    // The pictures that show an object's name where a player should read words.
    const std::vector<std::string>& unread() const { return unread_; }
    // Every file the tour writes, in its order.
    static std::vector<std::string> files();

private:
    struct Shot {
        const char* file;
        std::function<bool()> showing; // the screen is up
        int settle_frames;             // frames it stays up before the capture
    };
    // A look during the race: a screen to capture, then the button the player taps after it.
    struct RaceLook {
        Shot shot;
        std::string_view tap_after; // empty: no tap
    };

    int play_menus(ScriptSession& session);
    int play_menu_dialogs(ScriptSession& session);
    int play_races(ScriptSession& session);
    int play_flag_race(ScriptSession& session);
    int see(ScriptSession& session, const Shot& shot);
    void want(const Shot& shot);
    void look();
    void look_in_race(const std::vector<RaceLook>& looks, std::size_t& next);

    std::filesystem::path dir_;
    std::ostream& out_;
    std::optional<Shot> wanted_; // what the eyes wait for
    int settled_ = 0;
    bool taken_ = false;
    std::vector<std::string> captured_;
    std::vector<std::string> unread_; // pictures that show an object's name where words belong
};

} // namespace app
