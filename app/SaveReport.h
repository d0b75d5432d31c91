#pragma once

#include "engine/io/FileWrites.h"

#include <cstddef>
#include <string>
#include <vector>

namespace app {

// What the player is told of the game's file writes: a file's first failure at once, its repeats counted into
// one line ("[file] Velmora.dat not saved (3 times): ...") when it is saved again or the launch ends.
class SaveReport {
public:
    // Lines for the outcomes since the last look.
    std::vector<std::string> look(const engine::FileWrites& writes);
    // Lines for the outcomes not yet looked at and the repeats still being counted, at a launch's end. A new
    // launch, with a record of its own, takes a new report.
    std::vector<std::string> close(const engine::FileWrites& writes);

    // The run's last line: whether the last write of every file landed.
    static std::string verdict(const engine::FileWrites& writes);

private:
    struct Streak {
        std::string file;
        int times = 0;
        std::string reason;
    };
    static std::string repeated(const Streak& streak);

    std::size_t seen_ = 0;
    std::vector<Streak> failing_;
};

} // namespace app
