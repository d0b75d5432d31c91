#pragma once

namespace engine {

// Like StaticReset, but run at every scene load, after the old scene is gone and before the new one is built.
class SceneLoadReset {
public:
    explicit SceneLoadReset(void (*reset)());
    static void run_all();
};

} // namespace engine
