#pragma once

#include <vector>

namespace engine {

// Functions that classes join from their static initialisers, all run together at one moment of the engine's
// life. Each moment has its own list, made on first use, so joining is safe from any translation unit.
template <class Moment>
class ResetList {
public:
    explicit ResetList(void (*reset)()) { resets().push_back({reset, nullptr, nullptr}); }
    // A reset that needs its object, such as a group of statics resetting itself.
    ResetList(void (*reset)(void*), void* context) { resets().push_back({nullptr, reset, context}); }

    static void run_all() {
        for (const Entry& entry : resets()) {
            if (entry.plain != nullptr) {
                entry.plain();
            } else {
                entry.with_context(entry.context);
            }
        }
    }

private:
    struct Entry {
        void (*plain)();
        void (*with_context)(void*);
        void* context;
    };

    static std::vector<Entry>& resets() {
        static std::vector<Entry> list;
        return list;
    }
};

} // namespace engine
