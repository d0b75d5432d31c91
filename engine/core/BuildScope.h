#pragma once

namespace engine {

// While one is alive, objects and components created in the current process do not wake; when the last
// one ends, every Awake and OnEnable runs in creation order. Scene builds and Instantiate use it; a test or
// builder that sets fields after AddComponent wraps its set-up in one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace engine
