/*
 * Reads typed values out of a parsed JSON tree, checking kind and range as it goes. Moving to a
 * member or element makes a child node that borrows its value from the tree, extends the pointer
 * by one token and shares the document's fault record. A get overload writes its output only when
 * the value fits; otherwise the message goes through fail_expected to fail, which keeps just the
 * first. Nodes hold raw pointers, so the tree and the fault record must outlive them.
 */
#include "engine/io/JsonNode.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

// What a faulty value held, short enough for one log line.
std::string shown(const Json& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    if (text.size() > kLongest) {
        // A dump of 50 bytes becomes its first 37 and "...", which makes 40 in all.
        text = text.substr(0, kLongest - 3) + "...";
    }
    return text;
}

} // namespace

// Works in one pass over the original characters, so the '~' of an escape is not escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string JsonNode::pointer_token(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

template <typename N>
std::string number_text(N value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

template <typename N>
std::string describe(std::string_view kind, JsonRange<N> range) {
    // A bound left at the type's own extreme counts as not set and is not mentioned. For the kind
    // "a number", between(1, 400) gives "a number in [1, 400]", above(0) gives "a number above 0",
    // and the default range gives "a number".
    const bool has_min = range.min != std::numeric_limits<N>::lowest();
    const bool has_max = range.max != std::numeric_limits<N>::max();
    std::string text(kind);
    if (has_min && has_max) {
        text += std::string(" in ") + (range.min_open ? "(" : "[") + number_text(range.min) + ", " +
                number_text(range.max) + "]";
    } else if (has_min) {
        text += (range.min_open ? " above " : " of at least ") + number_text(range.min);
    } else if (has_max) {
        text += " of at most " + number_text(range.max);
    }
    return text;
}

template <typename N>
bool in_range(N value, JsonRange<N> range) {
    const bool above_min = range.min_open ? value > range.min : value >= range.min;
    return above_min && value <= range.max;
}

} // namespace

JsonNode::JsonNode(const nlohmann::json& value, std::string pointer, JsonFaults& faults)
    : value_(&value), pointer_(std::move(pointer)), faults_(&faults) {}

// Tells of the whole document, not of this node: a fault found through one node makes this true on
// the others too.
bool JsonNode::failed() const {
    return !faults_->first.empty();
}

void JsonNode::fail(std::string_view why) const {
    if (failed()) {
        return;
    }
    faults_->first = faults_->file + ": ";
    // The root's pointer is empty, so its faults read "file: why", while others read "file:
    // /cars/2: why".
    if (!pointer_.empty()) {
        faults_->first += pointer_ + ": ";
    }
    faults_->first += why;
}

void JsonNode::fail_expected(std::string_view expected) const {
    fail("expected " + std::string(expected) + ", got " + shown(*value_));
}

bool JsonNode::is_null() const {
    return value_->is_null();
}
bool JsonNode::is_string() const {
    return value_->is_string();
}
bool JsonNode::is_array() const {
    return value_->is_array();
}

bool JsonNode::is_number() const {
    return value_->is_number();
}

bool JsonNode::is_bool() const {
    return value_->is_boolean();
}

bool JsonNode::object() const {
    if (!value_->is_object()) {
        fail_expected("an object");
        return false;
    }
    return true;
}

bool JsonNode::object(std::initializer_list<std::string_view> known) const {
    if (!object()) {
        return false;
    }
    for (const auto& [key, value] : value_->items()) {
        bool found = false;
        for (std::string_view name : known) {
            found = found || key == name;
        }
        if (!found) {
            JsonNode(value, pointer_ + "/" + pointer_token(key), *faults_).fail("unknown key");
        }
    }
    // Also false when an earlier fault lies elsewhere in the document, even if the keys here are
    // all known.
    return !failed();
}

// A value that is not an object gives nullopt without a fault, just as an absent key does, so read
// skips it silently; object() or required() is what reports the wrong kind. A key holding null is
// present and does yield a node.
std::optional<JsonNode> JsonNode::member(std::string_view key) const {
    if (!value_->is_object()) {
        return std::nullopt;
    }
    const auto it = value_->find(key);
    if (it == value_->end()) {
        return std::nullopt;
    }
    return JsonNode(*it, pointer_ + "/" + pointer_token(key), *faults_);
}

JsonNode JsonNode::required(std::string_view key) const {
    if (std::optional<JsonNode> value = member(key)) {
        return *value;
    }
    // Static because the returned node keeps a pointer to it, which would dangle if it were a
    // local.
    static const Json absent;
    JsonNode missing(absent, pointer_ + "/" + pointer_token(key), *faults_);
    if (value_->is_object()) {
        missing.fail("missing");
    } else {
        // The wrong kind is this node's fault, so the message names this node and not the member
        // that was looked for.
        fail_expected("an object");
    }
    return missing;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
    std::vector<std::pair<std::string, JsonNode>> out;
    if (!value_->is_object()) {
        fail_expected("an object");
        return out;
    }
    for (const auto& [key, value] : value_->items()) {
        out.emplace_back(key, JsonNode(value, pointer_ + "/" + pointer_token(key), *faults_));
    }
    return out;
}

std::vector<JsonNode> JsonNode::elements() const {
    std::vector<JsonNode> out;
    if (!value_->is_array()) {
        fail_expected("an array");
        return out;
    }
    // An empty array gives an empty list and no fault, so a caller that needs at least one element
    // must check for itself.
    for (std::size_t i = 0; i < value_->size(); ++i) {
        out.emplace_back((*value_)[i], pointer_ + "/" + std::to_string(i), *faults_);
    }
    return out;
}

void JsonNode::get(double& out, JsonRange<double> range) const {
    // The kind is tested first because get<double> throws on a value that is not a number or
    // boolean. Whole numbers are accepted, so 3 reads as 3.0.
    if (!value_->is_number() || !in_range(value_->get<double>(), range)) {
        fail_expected(describe("a number", range));
        return;
    }
    out = value_->get<double>();
}

void JsonNode::get(float& out, JsonRange<double> range) const {
    // Starts from the old value so that it holds something defined when the read below faults and
    // leaves it alone.
    double wide = out;
    get(wide, range);
    // 1e39 is a fine double but lies above the largest float, about 3.4e38, and converting it
    // would be undefined.
    if (std::fabs(wide) > std::numeric_limits<float>::max()) {
        fail_expected(describe("a number", range) + " that a float holds");
        return;
    }
    // The read above returns nothing, so the shared record is asked instead; an earlier fault
    // anywhere in the document therefore also leaves out unchanged.
    if (!failed()) {
        out = static_cast<float>(wide);
    }
}

template <typename I>
void JsonNode::get_integer(I& out, JsonRange<I> range) const {
    // A whole number is read in the signedness it has, so that neither a large unsigned value nor a negative
    // one wraps on the way to `I`.
    bool fits = false;
    // Asked first because is_number_integer is true for unsigned values as well. A number written
    // as 3.0 is stored as floating point, matches neither branch and is refused.
    if (value_->is_number_unsigned()) {
        const auto wide = value_->get<std::uint64_t>();
        fits = std::in_range<I>(wide) && in_range(static_cast<I>(wide), range);
    } else if (value_->is_number_integer()) {
        const auto wide = value_->get<std::int64_t>();
        fits = std::in_range<I>(wide) && in_range(static_cast<I>(wide), range);
    }
    if (!fits) {
        fail_expected(describe("a whole number", range));
        return;
    }
    out = value_->get<I>();
}

void JsonNode::get(int& out, JsonRange<int> range) const {
    get_integer(out, range);
}
void JsonNode::get(std::int64_t& out, JsonRange<std::int64_t> range) const {
    get_integer(out, range);
}
void JsonNode::get(std::uint64_t& out, JsonRange<std::uint64_t> range) const {
    get_integer(out, range);
}

void JsonNode::get(bool& out) const {
    if (!value_->is_boolean()) {
        fail_expected("true or false");
        return;
    }
    out = value_->get<bool>();
}

// Reports no fault itself, so that each caller can say what it expected: a string, or one of a
// list of names. On another kind, word is left as it was.
bool JsonNode::text_in(std::string& word) const {
    if (!value_->is_string()) {
        return false;
    }
    word = value_->get<std::string>();
    return true;
}

void JsonNode::get(std::string& out) const {
    if (!text_in(out)) {
        fail_expected("a string");
    }
}

void JsonNode::get(std::vector<std::string>& out) const {
    // Collected aside, so that a bad element halfway through leaves out whole.
    std::vector<std::string> words;
    for (const JsonNode& element : elements()) {
        std::string word;
        if (!element.text_in(word)) {
            element.fail_expected("a string");
            return;
        }
        words.push_back(std::move(word));
    }
    // elements() returns an empty list for a value that is not an array; without this test such a
    // fault would clear out. A real empty array does clear it.
    if (!failed()) {
        out = std::move(words);
    }
}

std::string JsonNode::quoted_list(const std::vector<std::string_view>& words) {
    std::string text;
    for (std::string_view word : words) {
        // An empty text marks the first word, which gets no comma before it; the words low and
        // high give "low", "high".
        text += (text.empty() ? "\"" : ", \"") + std::string(word) + "\"";
    }
    return text;
}

} // namespace engine
