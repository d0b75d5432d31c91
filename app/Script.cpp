/*
 * Reads a script of one JSON object per line into a list of steps, and words what a step waits
 * for. Each line passes through read_step, which finds the one member naming the kind, reads its
 * value by that kind, then the optional argument and time limit. Faults are recorded on the line's
 * document, not returned, so the helpers go on with partial values and parse_script tests the
 * document before it keeps a step. The first faulty line ends the parse.
 */
#include "app/Script.h"

#include "content/scenes/BuildSettings.h"
#include "engine/io/JsonDocument.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace app {

namespace {

using engine::JsonNode;
using Kind = Step::Kind;

// The member that names each kind of step, in the order they are looked for.
const engine::JsonNames<Kind> kKinds = {
    {"tap", Kind::Tap},
    {"press", Kind::Press},
    {"wait", Kind::Wait},
    {"until_scene", Kind::UntilScene},
    {"until_event", Kind::UntilEvent},
    {"drive", Kind::Drive},
    {"viewer", Kind::Viewer},
    {"key", Kind::Key},
    {"relaunch", Kind::Relaunch},
    {"clock", Kind::Clock},
};

const engine::JsonNames<Step::Driver> kDrivers = {{"bot", Step::Driver::Bot}, {"idle", Step::Driver::Idle}};

const engine::JsonNames<Step::ViewerChoice> kViewerChoices = {
    {"watch", Step::ViewerChoice::Watch},
    {"close", Step::ViewerChoice::Close},
    {"click", Step::ViewerChoice::Click},
};

const engine::JsonNames<engine::KeyCode> kKeys = {
    {"Escape", engine::KeyCode::Escape},
    {"Space", engine::KeyCode::Space},
    {"Return", engine::KeyCode::Return},
    {"UpArrow", engine::KeyCode::UpArrow},
    {"DownArrow", engine::KeyCode::DownArrow},
    {"LeftArrow", engine::KeyCode::LeftArrow},
    {"RightArrow", engine::KeyCode::RightArrow},
    {"K", engine::KeyCode::K},
    {"W", engine::KeyCode::W},
    {"A", engine::KeyCode::A},
    {"S", engine::KeyCode::S},
    {"D", engine::KeyCode::D},
};

// A text that must not be empty.
void read_name(const JsonNode& node, std::string& out) {
    node.get(out);
    // Tests for an earlier fault first, so a value of the wrong type isn't also reported as an
    // empty name.
    if (!node.failed() && out.empty()) {
        node.fail_expected("a name");
    }
}

// The JSON type decides which alternative the argument holds, so 1, true and "1" stay three
// different arguments.
void read_arg(const JsonNode& node, Step::Arg& out) {
    if (node.is_number()) {
        double number = 0;
        node.get(number);
        out = number;
    } else if (node.is_bool()) {
        bool flag = false;
        node.get(flag);
        out = flag;
    } else if (node.is_string()) {
        std::string text;
        node.get(text);
        out = std::move(text);
    } else {
        node.fail_expected("a number, true, false or a text");
    }
}

// "+1d", "-2h", "+90m", "+30s": a signed whole number of days, hours, minutes or seconds.
void read_clock_move(const JsonNode& node, std::int64_t& seconds) {
    std::string text;
    node.get(text);
    if (node.failed()) {
        return;
    }
    const auto expected = [&node] {
        node.fail_expected("a move such as \"+1d\", \"-2h\", \"+90m\" or \"+30s\"");
    };
    // The shortest move is a sign, one digit and a unit, such as "+1d".
    if (text.size() < 3 || (text.front() != '+' && text.front() != '-')) {
        expected();
        return;
    }
    // 0 marks an unknown unit. It is refused below, before it is used as a divisor.
    const std::int64_t unit = text.back() == 'd'   ? 86'400
                              : text.back() == 'h' ? 3'600
                              : text.back() == 'm' ? 60
                              : text.back() == 's' ? 1
                                                   : 0;
    std::int64_t count = 0;
    // The digits between the sign and the unit: "+90m" leaves "90", which times 60 gives 5400
    // seconds.
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size() - 1;
    const auto [stop, error] = std::from_chars(first, last, count);
    // from_chars accepts a minus of its own, so the digit test is what refuses "+-5d". The stop
    // test refuses "+1.5h", and a count too large for 64 bits comes back as an error.
    if (unit == 0 || *first < '0' || *first > '9' || error != std::errc{} || stop != last) {
        expected();
        return;
    }
    // Compares before multiplying, so that the product can't overflow.
    if (count > kMaxClockMove / unit) {
        node.fail("a move of at most " + std::to_string(kMaxClockMove / 86'400) + " days");
        return;
    }
    // "-2h" gives -7200.
    seconds = (text.front() == '-' ? -count : count) * unit;
}

void read_scene(const JsonNode& node, std::string& out) {
    read_name(node, out);
    // Checked while parsing, so a misspelled scene is refused at once instead of being waited for
    // in vain.
    if (!node.failed() && content::build_list().index_of(out) < 0) {
        node.fail("no scene \"" + out + "\" in the build list");
    }
}

// The step's own member: what it waits for or does; no wait is longer than the run's bound.
void read_action(const JsonNode& value, Step& step, double max_seconds) {
    // Fills only the field its kind uses; the others keep their defaults.
    switch (step.kind) {
    case Kind::Tap:
    case Kind::Press:
        read_name(value, step.name);
        break;
    case Kind::Wait:
        value.get(step.seconds, engine::JsonRange<double>::between(0, max_seconds));
        break;
    case Kind::UntilScene:
        read_scene(value, step.name);
        break;
    case Kind::UntilEvent:
        read_name(value, step.name);
        break;
    case Kind::Drive:
        value.get(step.driver, kDrivers);
        break;
    case Kind::Viewer:
        value.get(step.viewer, kViewerChoices);
        break;
    case Kind::Key:
        value.get(step.key, kKeys);
        break;
    case Kind::Relaunch: {
        bool relaunch = false;
        value.get(relaunch);
        // The member must be true: false would name a step that does nothing.
        if (!value.failed() && !relaunch) {
            value.fail_expected("true");
        }
        break;
    }
    case Kind::Clock:
        read_clock_move(value, step.clock_seconds);
        break;
    }
}

// The one member of `kKinds` that the line holds; none or two is a fault.
std::optional<std::pair<Kind, JsonNode>> find_kind(const JsonNode& root) {
    std::optional<std::pair<Kind, JsonNode>> found;
    // Goes through all the kinds even after a match, since a second one on the line, such as both
    // "tap" and "wait", is a fault.
    for (const auto& [name, kind] : kKinds) {
        std::optional<JsonNode> value = root.member(name);
        if (!value) {
            continue;
        }
        if (found) {
            root.fail("two steps on one line");
            return std::nullopt;
        }
        found.emplace(kind, *value);
    }
    if (!found) {
        root.fail("no step: expected one of tap, press, wait, until_scene, until_event, drive, viewer, key, "
                  "relaunch, "
                  "clock");
    }
    return found;
}

// On a fault the step comes back half filled, so the caller must check the document before using
// it.
Step read_step(const JsonNode& root, int line, double max_seconds) {
    Step step;
    step.line = line;
    // A new kind of step needs its name here as well as in kKinds and in the fault text of
    // find_kind.
    if (!root.object({"tap", "press", "arg", "wait", "until_scene", "until_event", "drive", "viewer", "key",
                      "relaunch", "clock", "within"})) {
        return step;
    }
    const auto kind = find_kind(root);
    if (!kind) {
        return step;
    }
    step.kind = kind->first;
    read_action(kind->second, step, max_seconds);
    if (std::optional<JsonNode> arg = root.member("arg")) {
        if (step.kind == Kind::Tap) {
            read_arg(*arg, step.arg);
        } else {
            arg->fail("only a tap takes an argument");
        }
    }
    // The default limit is set before "within" is read, so that a limit on the line replaces it.
    step.within = step.kind == Kind::Drive ? kDefaultDriveWithin : kDefaultWithin;
    if (step.kind == Kind::Wait) {
        // A wait gets its own length on top of the default; otherwise a wait longer than the
        // default would run out of time before it was over.
        step.within += step.seconds;
    }
    // Read after the kind, because the default depends on it. The upper bound is the run's own
    // limit.
    root.read("within", step.within, engine::JsonRange<double>{0, max_seconds, true});
    return step;
}

// A stream prints 3 as "3", where to_string would give "3.000000". A step without an argument
// gives an empty text.
std::string arg_text(const Step::Arg& arg) {
    if (const double* number = std::get_if<double>(&arg)) {
        std::ostringstream text;
        text << *number;
        return text.str();
    }
    if (const bool* flag = std::get_if<bool>(&arg)) {
        return *flag ? "true" : "false";
    }
    if (const std::string* text = std::get_if<std::string>(&arg)) {
        return "\"" + *text + "\"";
    }
    return {};
}

} // namespace

// The wording for a step that is still waiting, built from the fields read_action filled.
std::string Step::awaited() const {
    switch (kind) {
    case Kind::Tap: {
        const std::string with = arg_text(arg);
        // Only a missing argument drops the "with" part: an empty text argument still shows as a
        // pair of quotes.
        return "an active, interactable button running " + name + (with.empty() ? "" : " with " + with);
    }
    case Kind::Press:
        return "an active, interactable button at " + name;
    case Kind::Wait:
        return "the game time to pass";
    case Kind::UntilScene:
        return "the scene \"" + name + "\"";
    case Kind::UntilEvent:
        return "the analytics event \"" + name + "\"";
    case Kind::Drive:
        return "the level's verdict";
    // These kinds have nothing to wait for and share the last return.
    case Kind::Viewer:
    case Kind::Key:
    case Kind::Relaunch:
    case Kind::Clock:
        break;
    }
    return "nothing";
}

engine::Result<std::vector<Step>> parse_script(std::string_view text, std::string_view file,
                                               double max_seconds) {
    std::vector<Step> steps;
    std::size_t start = 0;
    // A last line without a newline ends at the text's size, and start then passes the size, which
    // ends the loop. For "a\nb", of size 3, the lines start at 0 and 2, and the next start is 4.
    for (int line = 1; start <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view content = text.substr(start, end - start);
        start = end + 1;
        // Blank lines are skipped but still counted, so the numbers in faults match the file. The
        // \r covers blank lines with Windows line ends.
        if (content.find_first_not_of(" \t\r") == std::string_view::npos) {
            continue;
        }
        const engine::JsonDocument doc =
            engine::JsonDocument::parse(content, std::string(file) + " line " + std::to_string(line));
        Step step = read_step(doc.root(), line, max_seconds);
        if (doc.failed()) {
            return *doc.result(0).error();
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

engine::Result<std::vector<Step>> load_script(const std::filesystem::path& path, double max_seconds) {
    std::string text;
    // Reading is bounded by kMaxScriptBytes, and a fault here names the whole path, while faults
    // inside the script name only the file and line.
    if (std::optional<std::string> why = engine::read_bounded_text(path, kMaxScriptBytes, text)) {
        return engine::Error{path.string() + ": " + *why};
    }
    return parse_script(text, path.filename().string(), max_seconds);
}

// Builds a step in code instead of from a script. None of the parser's checks run, so the caller
// answers for the name and the limit.
Step make_step(Step::Kind kind, std::string name, double within) {
    Step step;
    step.kind = kind;
    step.name = std::move(name);
    step.within = within;
    return step;
}

} // namespace app
