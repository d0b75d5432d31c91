#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The values a number field may take; a bound is inclusive unless marked open.
template <typename N>
struct JsonRange {
    N min = std::numeric_limits<N>::lowest();
    N max = std::numeric_limits<N>::max();
    bool min_open = false;

    static JsonRange at_least(N low) { return {low, std::numeric_limits<N>::max(), false}; }
    static JsonRange above(N low) { return {low, std::numeric_limits<N>::max(), true}; }
    static JsonRange between(N low, N high) { return {low, high, false}; }
};

// The words an enumerated field may hold, each with its value.
template <typename E>
using JsonNames = std::vector<std::pair<std::string_view, E>>;

// Bounds every JSON text is held to before it is built: the built tree and its dump recurse, so a deeper text
// would overflow the stack, and a larger one is no file of ours.
inline constexpr std::size_t kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonDocumentBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxJsonStringBytes = std::size_t{64} << 10;

// The file a reader reads and the first fault found in it.
struct JsonFaults {
    std::string file;
    std::string first; // "file: pointer: why"; empty while none
};

// One value of a content file, named by its JSON pointer. Every read checks the kind and the range; the first
// fault of the file is kept (file, pointer, what was expected and what was there) and later reads change
// nothing, so a reader reads straight through and checks once at the end. A field that is absent keeps the
// value it had.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string pointer, JsonFaults& faults);

    const std::string& pointer() const { return pointer_; }
    bool failed() const;
    void fail(std::string_view why) const;
    // "expected <what>, got <the value>".
    void fail_expected(std::string_view expected) const;

    // A key as one reference token of a JSON pointer: '~' and '/' escaped.
    static std::string pointer_token(std::string_view key);

    bool is_null() const;
    bool is_string() const;
    bool is_array() const;
    bool is_number() const;
    bool is_bool() const;

    // An object, of any members.
    bool object() const;
    // An object whose members are all in `known` (anything else is a typo or a stale setting).
    bool object(std::initializer_list<std::string_view> known) const;
    std::optional<JsonNode> member(std::string_view key) const;
    // The member `key`, which must be there: when it is not, a fault, and a null node whose reads do nothing.
    JsonNode required(std::string_view key) const;
    // The members of an object, in file order; none (and a fault) for another kind.
    std::vector<std::pair<std::string, JsonNode>> members() const;
    // The elements of an array; none (and a fault) for another kind.
    std::vector<JsonNode> elements() const;

    void get(double& out, JsonRange<double> range = {}) const;
    // Never past what a float holds, whatever `range` says.
    void get(float& out, JsonRange<double> range = {}) const;
    void get(int& out, JsonRange<int> range = {}) const;
    void get(std::int64_t& out, JsonRange<std::int64_t> range = {}) const;
    void get(std::uint64_t& out, JsonRange<std::uint64_t> range = {}) const;
    void get(bool& out) const;
    void get(std::string& out) const;
    void get(std::vector<std::string>& out) const;
    template <typename E>
    void get(E& out, const JsonNames<E>& names) const;

    // Reads the member `key` when present, as `get` reads a value.
    template <typename T, typename... Extra>
    void read(std::string_view key, T& out, const Extra&... extra) const {
        if (std::optional<JsonNode> value = member(key)) {
            value->get(out, extra...);
        }
    }

private:
    template <typename I>
    void get_integer(I& out, JsonRange<I> range) const;
    bool text_in(std::string& word) const;
    static std::string quoted_list(const std::vector<std::string_view>& words);

    const nlohmann::json* value_;
    std::string pointer_;
    JsonFaults* faults_;
};

template <typename E>
void JsonNode::get(E& out, const JsonNames<E>& names) const {
    std::string word;
    if (text_in(word)) {
        for (const auto& [name, item] : names) {
            if (word == name) {
                out = item;
                return;
            }
        }
    }
    std::vector<std::string_view> words;
    for (const auto& [name, item] : names) {
        words.push_back(name);
    }
    fail_expected("one of " + quoted_list(words));
}

} // namespace engine
