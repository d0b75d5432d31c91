/*
 * Keeps the one journal that all probes write to, and gives Probe its routines and its table of
 * operations by name. note adds an entry as "label:what" and entries_of picks out those of one
 * label. The routines wait before they note, so an entry marks the moment of resuming, not of
 * starting.
 */
#include "Probe.h"

namespace engine::testing {

namespace {
std::vector<std::string> lines;
StaticReset reset_journal{[] { lines.clear(); }};
} // namespace

std::vector<std::string>& journal() {
    return lines;
}

std::vector<std::string> entries_of(std::string_view label) {
    std::vector<std::string> out;
    // The colon keeps label "p" from matching entries such as "physics".
    const std::string prefix = std::string(label) + ":";
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) {
            out.push_back(line.substr(prefix.size()));
        }
    }
    return out;
}

void Probe::note(std::string_view what) const {
    lines.push_back(label + ":" + std::string(what));
}

// The wait comes before the note, so frames(2) writes one entry after each of two waits, and a
// count of 0 or less ends without an entry.
Routine Probe::frames(int count) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame{};
        note("frame");
    }
}

Routine Probe::seconds(float wait) {
    co_await WaitForSeconds{wait};
    note("seconds");
}

Routine Probe::realtime(float wait) {
    co_await WaitForSecondsRealtime{wait};
    note("realtime");
}

Routine Probe::end_of_frame() {
    co_await EndOfFrame{};
    note("end of frame");
}

// A method must be listed here to be reached by name; a direct call does not need the table.
const Operations<Probe> Probe::operations{
    {"tick", &Probe::tick},
    {"take_int", &Probe::take_int},
    {"take_float", &Probe::take_float},
    {"take_bool", &Probe::take_bool},
    {"take_string", &Probe::take_string},
    {"frames", &Probe::frames},
    {"seconds", &Probe::seconds},
    {"realtime", &Probe::realtime},
    {"end_of_frame", &Probe::end_of_frame},
};

} // namespace engine::testing
