#include "engine/io/JsonDocument.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads a text once without building it, to find where it stops being JSON or breaks a bound. The parser
// behind it keeps its own stack, so a hostile depth costs memory here, not the call stack; the DOM built
// afterwards, and every dump of it, recurse and so are only built once the depth is known to be bounded.
class BoundsCheck : public nlohmann::json_sax<Json> {
public:
    std::string fault; // empty while the text is within bounds
    std::size_t offset = 0;
    std::string near;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& text) override { return text_within(text) && value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& name) override {
        if (!text_within(name)) {
            return false;
        }
        path_.back().key = JsonNode::pointer_token(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& last_token,
                     const nlohmann::detail::exception&) override {
        offset = position;
        near = last_token;
        return false;
    }

    // The JSON pointer of the value being read.
    std::string pointer() const {
        std::string text;
        for (const Level& level : path_) {
            text += "/" + (level.array ? std::to_string(level.index) : level.key);
        }
        return text;
    }

private:
    struct Level {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    // A value read inside an array moves the array on to its next index.
    bool value() {
        if (!path_.empty() && path_.back().array) {
            ++path_.back().index;
        }
        return true;
    }
    bool open(bool array) {
        if (path_.size() >= kMaxJsonDepth) {
            fault = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        path_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        path_.pop_back();
        return value();
    }
    bool text_within(const string_t& text) {
        if (text.size() > kMaxJsonStringBytes) {
            fault = "a string of " + std::to_string(text.size()) + " bytes, above the bound of " +
                    std::to_string(kMaxJsonStringBytes);
            return false;
        }
        return true;
    }

    std::vector<Level> path_;
};

} // namespace

std::optional<std::string> read_bounded_text(const std::filesystem::path& path, std::size_t max_bytes,
                                             std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::filesystem::exists(path, error) ? "not a regular file" : "cannot be read";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return "cannot be read";
    }
    if (size > max_bytes) {
        return "a file of " + std::to_string(size) + " bytes, above the bound of " +
               std::to_string(max_bytes);
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream whole;
    if (in) {
        whole << in.rdbuf();
    }
    if (!in || in.bad()) {
        return "cannot be read";
    }
    text = std::move(whole).str();
    return std::nullopt;
}

JsonDocument::JsonDocument(std::string file)
    : root_(std::make_unique<Json>()),
      faults_(std::make_unique<JsonFaults>(JsonFaults{std::move(file), {}})) {}

JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
// The move operations and destructor are defined here because the header only forward-declares the
// JSON type, and destroying it needs the full definition.
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::parse(std::string_view text, std::string file) {
    JsonDocument doc(std::move(file));
    if (text.size() > kMaxJsonDocumentBytes) {
        doc.root().fail("a text of " + std::to_string(text.size()) + " bytes, above the bound of " +
                        std::to_string(kMaxJsonDocumentBytes));
        return doc;
    }
    BoundsCheck check;
    if (!Json::sax_parse(text, &check)) {
        if (!check.fault.empty()) {
            // Named where the reader stood, as the document it would have built is not there to point into.
            JsonNode(*doc.root_, check.pointer(), *doc.faults_).fail(check.fault);
            return doc;
        }
        std::string why = "not valid JSON at byte " + std::to_string(check.offset);
        if (!check.near.empty()) {
            why += " (near \"" + check.near.substr(0, 20) + "\")";
        }
        doc.root().fail(why);
        return doc;
    }
    *doc.root_ = Json::parse(text, nullptr, false);
    return doc;
}

JsonDocument JsonDocument::load(const std::filesystem::path& path) {
    std::string text;
    if (std::optional<std::string> why = read_bounded_text(path, kMaxJsonDocumentBytes, text)) {
        JsonDocument doc(path.string());
        doc.root().fail(*why);
        return doc;
    }
    return parse(text, path.filename().string());
}

JsonNode JsonDocument::root() const {
    return JsonNode(*root_, "", *faults_);
}

} // namespace engine
