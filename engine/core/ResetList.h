#pragma once

#include <vector>

namespace engine {

// Functions that classes join from their static initialisers, run together at one moment of the engine's
// life. Each moment has its own list, made on first use, so joining is safe from any translation unit.
class ResetList {
public:
    void add(void (*reset)()) { resets_.push_back(reset); }
    void run_all() const {
        for (auto reset : resets_) {
            reset();
        }
    }

private:
    std::vector<void (*)()> resets_;
};

} // namespace engine
