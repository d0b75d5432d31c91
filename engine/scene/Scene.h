#pragma once

#include <string>
#include <utility>

namespace engine {

// A scene of the build list as the game sees it: its name and build index (-1 before any load).
class Scene {
public:
    Scene() = default;
    Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return build_index_; }

private:
    std::string name_;
    int build_index_ = -1;
};

} // namespace engine
