#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What became of the writes of the app's files, so that a failure reaches the player and not only the log.
// Every write of a kept file reports here: a failure each time, a success only when it ends a run of
// failures (so the record stays small while the disk is well). Thread-safe.
class FileWrites {
public:
    struct Outcome {
        std::string file;
        bool landed = false;
        std::string reason; // why it failed
    };

    void failed(std::string_view file, std::string_view reason);
    void landed(std::string_view file);

    std::vector<Outcome> since(std::size_t first) const;
    // The newest failure of a file whose last write failed; none when every file's last write landed.
    std::optional<Outcome> last_unsaved() const;

private:
    mutable std::mutex mutex_;
    std::vector<Outcome> outcomes_;
    std::vector<std::string> failing_; // the files whose last write failed
};

} // namespace engine
