/*
 * Parses a text or a file into a JSON tree and hands out nodes that point into it. The tree and
 * the fault record sit on the heap, and nodes refer to both, so nodes must not outlive the
 * document. A failed parse or load still returns a document: its tree stays null and the failure
 * is recorded through the root node.
 */
#include "engine/io/JsonDocument.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Finds where a text stops being JSON; only run on a text that the parser refused.
class ErrorFinder : public nlohmann::json_sax<Json> {
public:
    std::size_t offset = 0;
    std::string what;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false stops the parse, so the first error is the one kept. The other callbacks
    // return true only to let the parser go on.
    bool parse_error(std::size_t position, const std::string& last_token,
                     const nlohmann::detail::exception&) override {
        offset = position;
        what = last_token;
        return false;
    }
};

} // namespace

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
    // With exceptions off, a bad text comes back as a discarded value that carries no position.
    // The second pass below finds it, so valid texts are parsed only once.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        ErrorFinder finder;
        Json::sax_parse(text, &finder);
        std::string why = "not valid JSON at byte " + std::to_string(finder.offset);
        if (!finder.what.empty()) {
            why += " (near \"" + finder.what.substr(0, 20) + "\")";
        }
        doc.root().fail(why);
        return doc;
    }
    *doc.root_ = std::move(parsed);
    return doc;
}

JsonDocument JsonDocument::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) {
        // An empty file sets the fail bit on text, not on in, so it goes on to parse and is
        // reported there as invalid JSON.
        text << in.rdbuf();
    }
    if (!in || in.bad()) {
        JsonDocument doc(path.string());
        doc.root().fail("cannot be read");
        return doc;
    }
    return parse(text.str(), path.filename().string());
}

JsonNode JsonDocument::root() const {
    return JsonNode(*root_, "", *faults_);
}

} // namespace engine
