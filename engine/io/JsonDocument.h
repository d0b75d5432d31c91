#pragma once

#include "engine/core/Result.h"
#include "engine/io/JsonNode.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a regular file of at most max_bytes into text; otherwise why not ("not a regular file", "cannot be
// read", "a file of N bytes, above the bound of M").
std::optional<std::string> read_bounded_text(const std::filesystem::path& path, std::size_t max_bytes,
                                             std::string& text);

// One content file read as JSON, for a strict reader of its fields:
//
//     const JsonDocument doc = JsonDocument::load(dir / "cars.json");
//     for (const JsonNode& car : doc.root().required("cars").elements()) {
//         car.read("maxspeed", handling.maxspeed, JsonRange<double>::between(1, 400));
//     }
//     return doc.result(std::move(cars)); // cars.json: /cars/2/maxspeed: expected a number in [1, 400], got
//     "fast"
//
// A text that is not JSON, or a file that cannot be read, is the document's first fault; its root then reads
// as null and every read of it changes nothing.
class JsonDocument {
public:
    // `file` names the text in messages.
    static JsonDocument parse(std::string_view text, std::string file);
    static JsonDocument load(const std::filesystem::path& path);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonNode root() const;
    bool failed() const { return !faults_->first.empty(); }

    // `value` when every read went well; otherwise the first fault.
    template <typename T>
    Result<T> result(T value) const {
        if (failed()) {
            return Error{faults_->first};
        }
        return value;
    }

private:
    explicit JsonDocument(std::string file);

    // Behind pointers, so that the nodes handed out stay valid when the document moves.
    std::unique_ptr<nlohmann::json> root_;
    std::unique_ptr<JsonFaults> faults_;
};

} // namespace engine
