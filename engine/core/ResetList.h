#pragma once

#include <vector>

namespace engine {

// Functions that classes join from their static initialisers, all run together at one moment of the engine's
// life. Each moment has its own list, made on first use, so joining is safe from any translation unit.
template <class Moment>
class ResetList {
public:
    explicit ResetList(void (*reset)()) { resets().push_back(reset); }

    static void run_all() {
        for (auto reset : resets()) {
            reset();
        }
    }

private:
    static std::vector<void (*)()>& resets() {
        static std::vector<void (*)()> list;
        return list;
    }
};

} // namespace engine
