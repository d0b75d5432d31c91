/*
 * Turns the JSON text of a race track into a checked Track and answers distance and heading
 * questions about its closed centre line. parse_track parses the text, then read_track walks the
 * fields through one Reader, which carries the file name and the caller's error string. The centre
 * line is read first because later indexes are checked against its size, and the width before the
 * flags are tested because the test needs it. The first refusal ends the reading, so a half-filled
 * Track never reaches the caller.
 */
#include "content/scenes/Track.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace content {

namespace {

using nlohmann::json;

// Every check names the field it refused.
class Reader {
public:
    // Holds a view of the file name and a reference to the caller's string, so both must outlive
    // the reader.
    Reader(std::string_view file, std::string& error) : file_(file), error_(error) {}

    // Returns false in every case, so a check can end with `return fail(...)`. Only the first
    // message is kept: a non-empty error blocks later ones, which is why parse_track clears the
    // string before it starts.
    bool fail(const std::string& pointer, const std::string& what) {
        if (error_.empty()) {
            error_ = std::string(file_) + ": " + pointer + ": " + what;
        }
        return false;
    }
    // The result points into the parsed document and is good only while that document lives. Null
    // means absent, and an error is recorded only for a required field, so callers of optional
    // fields treat null as "keep the default".
    const json* field(const json& object, const std::string& pointer, std::string_view key, bool required) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                fail(pointer + "/" + std::string(key), "missing");
            }
            return nullptr;
        }
        return &*it;
    }
    bool number(const json& value, const std::string& pointer, double low, double high, double& out) {
        if (!value.is_number()) {
            return fail(pointer, "expected a number in [" + std::to_string(low) + ", " +
                                     std::to_string(high) + "], got " + value.dump());
        }
        out = value.get<double>();
        // The negated form refuses a NaN as well, since both comparisons are false for it.
        if (!(out >= low && out <= high)) {
            return fail(pointer, "expected a number in [" + std::to_string(low) + ", " +
                                     std::to_string(high) + "], got " + value.dump());
        }
        return true;
    }
    bool index(const json& value, const std::string& pointer, int count, int& out) {
        // The type test comes first because get would throw on a text or a list. It also refuses
        // 2.0, which JSON holds as a float. The range is compared as long long before narrowing to
        // int; with a count of 5, 0 to 4 pass.
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() >= count) {
            return fail(pointer, "expected a centre-line index in [0, " + std::to_string(count - 1) +
                                     "], got " + value.dump());
        }
        out = value.get<int>();
        return true;
    }
    // The second number is a z coordinate kept in the y of a Vector2; Track::point puts it back
    // into z.
    bool point(const json& value, const std::string& pointer, engine::Vector2& out) {
        double x = 0, z = 0;
        if (!value.is_array() || value.size() != 2) {
            return fail(pointer, "expected [x, z], got " + value.dump());
        }
        if (!number(value[0], pointer + "/0", -1e5, 1e5, x) ||
            !number(value[1], pointer + "/1", -1e5, 1e5, z)) {
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(z)};
        return true;
    }
    bool points(const json& object, std::string_view key, bool required, std::vector<engine::Vector2>& out) {
        const std::string pointer = "/" + std::string(key);
        const json* list = field(object, "", key, required);
        if (list == nullptr) {
            // An absent optional list counts as success and leaves `out` as it was; an absent
            // required one has already recorded its error.
            return !required;
        }
        if (!list->is_array()) {
            return fail(pointer, "expected a list of [x, z]");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            engine::Vector2 p;
            if (!point((*list)[i], pointer + "/" + std::to_string(i), p)) {
                return false;
            }
            out.push_back(p);
        }
        return true;
    }

private:
    std::string_view file_;
    std::string& error_;
};

// Projects p onto the line through a and b and clamps to the ends. For a = (0, 0), b = (10, 0) and
// p = (12, 3), the raw t is 120 / 100 = 1.2, clamped to 1, and the result is 2² + 3² = 13. A
// segment of zero length takes t = 0, which avoids dividing by zero and measures to a.
float squared_distance_to_segment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a;
    const float length2 = engine::Vector2::Dot(ab, ab);
    const float t = length2 > 0 ? engine::Mathf::Clamp01(engine::Vector2::Dot(p - a, ab) / length2) : 0.0f;
    return (p - (a + ab * t)).sqrMagnitude();
}

// One root for the nearest segment rather than one per segment: the root keeps the order, so the result is
// the same.
float distance_to_loop(engine::Vector2 p, const std::vector<engine::Vector2>& line) {
    float best = INFINITY;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The modulo joins the last point back to the first, which closes the loop.
        best = std::min(best, squared_distance_to_segment(p, line[i], line[(i + 1) % line.size()]));
    }
    return std::sqrt(best);
}

// Entries may come in any order: number 3 at index 40 sets checkpoints[2] to 40. With `count`
// entries, each numbered in 1..count and none twice, every slot is filled once the loop ends.
bool read_checkpoints(Reader& r, const json& root, Track& t) {
    const json* list = r.field(root, "", "checkpoints", true);
    if (list == nullptr) {
        return false;
    }
    if (!list->is_array() || list->empty()) {
        return r.fail("/checkpoints", "expected a list of {\"number\", \"at\"}");
    }
    const int count = static_cast<int>(list->size());
    // -1 marks a slot not yet given; it cannot clash with a real centre index, which is never
    // negative.
    t.checkpoints.assign(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const std::string pointer = "/checkpoints/" + std::to_string(i);
        const json& entry = (*list)[static_cast<std::size_t>(i)];
        if (!entry.is_object()) {
            return r.fail(pointer, "expected {\"number\", \"at\"}");
        }
        const json* number = r.field(entry, pointer, "number", true);
        const json* at = r.field(entry, pointer, "at", true);
        if (number == nullptr || at == nullptr) {
            return false;
        }
        if (!number->is_number_integer() || number->get<long long>() < 1 ||
            number->get<long long>() > count) {
            return r.fail(pointer + "/number",
                          "expected a number in 1.." + std::to_string(count) + ", got " + number->dump());
        }
        // A reference, so the index check below writes straight into the list. The number must be
        // range-checked before this line, or the access could fall outside it.
        int& slot = t.checkpoints[static_cast<std::size_t>(number->get<int>() - 1)];
        if (slot != -1) {
            return r.fail(pointer + "/number", "checkpoint " + number->dump() + " given twice");
        }
        if (!r.index(*at, pointer + "/at", static_cast<int>(t.centre.size()), slot)) {
            return false;
        }
    }
    return true;
}

// An absent list is fine and leaves `out` empty. Order and repeated indexes are kept as the file
// gives them.
bool read_indexes(Reader& r, const json& root, std::string_view key, const Track& t, std::vector<int>& out) {
    const json* list = r.field(root, "", key, false);
    if (list == nullptr) {
        return true;
    }
    if (!list->is_array()) {
        return r.fail("/" + std::string(key), "expected a list of centre-line indexes");
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        int at = 0;
        if (!r.index((*list)[i], "/" + std::string(key) + "/" + std::to_string(i),
                     static_cast<int>(t.centre.size()), at)) {
            return false;
        }
        out.push_back(at);
    }
    return true;
}

bool read_cutscenes(Reader& r, const json& root, Track& t) {
    const json* times = r.field(root, "", "cutscenes", false);
    if (times == nullptr) {
        return true;
    }
    // Pairs each key with the field it fills, so a key that is absent keeps the default length
    // from Track::Cutscenes.
    for (auto [key, slot] : {std::pair<const char*, float*>{"intro", &t.cutscenes.intro},
                             {"countdown", &t.cutscenes.countdown},
                             {"win", &t.cutscenes.win},
                             {"lose", &t.cutscenes.lose}}) {
        if (const json* v = r.field(*times, "/cutscenes", key, false)) {
            double seconds = 0;
            if (!r.number(*v, "/cutscenes/" + std::string(key), 0.1, 60, seconds)) {
                return false;
            }
            *slot = static_cast<float>(seconds);
        }
    }
    return true;
}

bool read_track(Reader& r, const json& root, Track& t) {
    if (!root.is_object()) {
        return r.fail("", "expected an object");
    }
    if (!r.points(root, "centre", true, t.centre)) {
        return false;
    }
    if (t.centre.size() < 3) {
        return r.fail("/centre",
                      "a closed route needs at least 3 points, got " + std::to_string(t.centre.size()));
    }
    double width = 0;
    const json* w = r.field(root, "", "width", true);
    if (w == nullptr || !r.number(*w, "/width", 4, 60, width)) {
        return false;
    }
    t.width = static_cast<float>(width);
    const int count = static_cast<int>(t.centre.size());
    // Checkpoints and snowball triggers are checked against the size of the centre line, so this
    // must stay after the centre has been read.
    if (!read_checkpoints(r, root, t) || !r.points(root, "flags", false, t.flags) ||
        !read_indexes(r, root, "snowball_triggers", t, t.snowball_triggers) ||
        !r.points(root, "snowball_spawns", false, t.snowball_spawns) || !read_cutscenes(r, root, t)) {
        return false;
    }
    for (std::size_t i = 0; i < t.flags.size(); ++i) {
        // The walls stand half the width from the centre line: with a width of 12, a flag 6 from
        // the line is accepted and one 6.5 away is refused.
        if (distance_to_loop(t.flags[i], t.centre) > t.width / 2) {
            return r.fail("/flags/" + std::to_string(i), "outside the walls");
        }
    }
    for (auto [key, slot] : {std::pair<const char*, int*>{"player_start", &t.player_start},
                             {"opponents_start", &t.opponents_start}}) {
        const json* v = r.field(root, "", key, true);
        if (v == nullptr || !r.index(*v, "/" + std::string(key), count, *slot)) {
            return false;
        }
    }
    // Without this field `finish` stays empty, which differs from a finish at index 0.
    if (const json* v = r.field(root, "", "finish", false)) {
        int at = 0;
        if (!r.index(*v, "/finish", count, at)) {
            return false;
        }
        t.finish = at;
    }
    if (const json* v = r.field(root, "", "drift_target", false)) {
        double target = 0;
        if (!r.number(*v, "/drift_target", 0, 100000, target)) {
            return false;
        }
        // The cast drops a fraction, so 1500.9 becomes 1500.
        t.drift_target = static_cast<int>(target);
    }
    if (const json* v = r.field(root, "", "objective", false)) {
        if (!v->is_string()) {
            return r.fail("/objective", "expected a text");
        }
        t.objective = v->get<std::string>();
    }
    return true;
}

} // namespace

// An index past the end wraps round the lap: with 10 points, 12 gives point 2. The centre must not
// be empty, and the index must not be negative, as the cast would turn it into a huge number.
engine::Vector3 Track::point(int index) const {
    const engine::Vector2 p = centre[static_cast<std::size_t>(index) % centre.size()];
    return {p.x, 0, p.y};
}

float Track::heading(int index) const {
    const engine::Vector2 a = centre[static_cast<std::size_t>(index) % centre.size()];
    const engine::Vector2 b = centre[static_cast<std::size_t>(index + 1) % centre.size()];
    // x comes before z so that the angle is measured from +z towards +x: a next point straight
    // along +z gives 0, along +x gives 90. Two equal neighbouring points give 0.
    return std::atan2(b.x - a.x, b.y - a.y) * engine::Mathf::Rad2Deg;
}

std::optional<Track> parse_track(std::string_view json_text, std::string_view file, std::string& error) {
    error.clear();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested below.
    const json root = json::parse(json_text, nullptr, false);
    Reader reader(file, error);
    if (root.is_discarded()) {
        reader.fail("", "not JSON");
        return std::nullopt;
    }
    Track track;
    if (!read_track(reader, root, track)) {
        return std::nullopt;
    }
    return track;
}

std::string track_name(bool career, int index) {
    // Room for the longer prefix, any int with its sign and the closing zero.
    char name[24];
    std::snprintf(name, sizeof name, career ? "career_%02d" : "classic_%d", index);
    return name;
}

float Track::distance_from_centre(engine::Vector2 p) const {
    return distance_to_loop(p, centre);
}

} // namespace content
