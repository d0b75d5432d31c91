/*
 * Turns the record of file writes into few lines by keeping one streak for each file that is
 * failing. A failure opens or extends the file's streak, and a write that lands closes it. Call
 * look during the launch and close once at its end, which reads the remaining outcomes before it
 * empties the streaks.
 */
#include "app/SaveReport.h"

#include <algorithm>

namespace app {

std::string SaveReport::repeated(const Streak& streak) {
    return "[file] " + streak.file + " not saved (" + std::to_string(streak.times) +
           " times): " + streak.reason;
}

std::vector<std::string> SaveReport::look(const engine::FileWrites& writes) {
    std::vector<std::string> lines;
    for (const engine::FileWrites::Outcome& outcome : writes.since(seen_)) {
        // Counts the outcomes handled, so the next look asks only for later ones.
        ++seen_;
        auto streak = std::find_if(failing_.begin(), failing_.end(),
                                   [&](const Streak& s) { return s.file == outcome.file; });
        if (outcome.landed) {
            if (streak != failing_.end()) {
                // Three failures and then a save give the first failure's line at once and "(3
                // times)" here. A single failure has been told already, so the line only says the
                // file is saved again.
                lines.push_back(streak->times > 1 ? repeated(*streak)
                                                  : "[file] " + streak->file + " saved again");
                failing_.erase(streak);
            }
            continue;
        }
        if (streak == failing_.end()) {
            lines.push_back("[file] " + outcome.file + " not saved: " + outcome.reason);
            failing_.push_back({outcome.file, 1, outcome.reason});
        } else {
            ++streak->times;
            // The summary gives the latest reason, not the first.
            streak->reason = outcome.reason;
        }
    }
    return lines;
}

std::vector<std::string> SaveReport::close(const engine::FileWrites& writes) {
    std::vector<std::string> lines = look(writes);
    for (const Streak& streak : failing_) {
        // A streak of one was told in full when it began.
        if (streak.times > 1) {
            lines.push_back(repeated(streak));
        }
    }
    failing_.clear();
    return lines;
}

std::string SaveReport::verdict(const engine::FileWrites& writes) {
    if (const auto unsaved = writes.last_unsaved()) {
        return "velmora: the last save did not land: " + unsaved->file + " not saved: " + unsaved->reason;
    }
    return "velmora: the last save landed";
}

} // namespace app
