#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Index -> scene name and the builder that creates the scene's objects through the normal object API.
class BuildList {
public:
    struct Entry {
        std::string name;
        std::function<void()> build;
    };

    BuildList& add(std::string name, std::function<void()> build);
    int size() const { return static_cast<int>(entries_.size()); }
    // -1 when no scene has that name.
    int index_of(std::string_view name) const;
    // nullptr outside 0..size-1.
    const Entry* at(int index) const;

private:
    std::vector<Entry> entries_;
};

} // namespace engine
