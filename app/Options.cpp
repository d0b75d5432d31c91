/*
 * Turns the command line into a CommandLine ready to run, or into an exit status. The
 * add_*_options functions bind each flag to a field of CommandLine, Texts or one of the mode
 * structs, and their validators reject bad values while CLI11 parses. parse_command_line then
 * checks the folders and files the run needs, and last translates the words in Texts into typed
 * options and attaches the mode structs that were asked for. CLI11 writes through references, so
 * the bound objects have to exist before the options are added and stay alive until parsing is
 * over.
 */
#include "app/Options.h"

#include "app/AdWorlds.h"
#include "app/PopupPlayer.h"
#include "content/scenes/BuildSettings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

// Uses the stream's default of six significant digits: 0.001 stays "0.001", while 1e7 prints as
// "1e+07".
std::string short_number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A real number in [low, high], or (low, high] when low is open. CLI11 alone takes "nan", "inf" and
// subnormals, and prints its ranges with hundreds of digits.
CLI::Validator number_in(double low, double high, bool low_open = false) {
    // The wording follows low_open: number_in(0, 1e7, true) reads "above 0 and at most 1e+07",
    // number_in(0, 60) reads "from 0 to 60".
    const std::string range = (low_open ? "above " : "from ") + short_number(low) +
                              (low_open ? " and at most " : " to ") + short_number(high);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so the end must be checked
            // too: "12x" parses as 12 but leaves the x. Empty text fails with an error code.
            const bool whole = error == std::errc{} && end == text.data() + text.size();
            // from_chars also accepts "nan" and "inf". A NaN would slip through the range tests,
            // as every comparison with it is false, hence isfinite.
            if (!whole || !std::isfinite(value) || value > high || value < low ||
                (low_open && value == low)) {
                return "expected a number " + range + ", got " + text;
            }
            return {};
        },
        "NUMBER " + range);
}

// Both bounds must deduce the same Int, which is why the seed option names std::uint64_t
// explicitly. The type also sets what can be parsed: "-1" fails for an unsigned Int, and a number
// too large for Int is an error instead of wrapping round.
template <class Int>
CLI::Validator whole_in(Int low, Int high) {
    const std::string range = "from " + std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            Int value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // "1.5" is refused because parsing stops at the point, before the end of the text.
            if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
                return "expected a whole number " + range + ", got " + text;
            }
            return {};
        },
        "INT " + range);
}

// "--until=" ends its value at the '=': without this split CLI11 would take the next flag as the scene.
std::vector<std::string> split_empty_assignments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name, which CLI11 does not expect in a vector of
    // arguments.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // "--until=" becomes "--until" and an empty argument, while "--until=X" passes through
        // whole for CLI11 to split. The size test leaves a bare "--=" as it is.
        if (arg.size() > 3 && arg.starts_with("--") && arg.ends_with("=")) {
            args.push_back(arg.substr(0, arg.size() - 1));
            args.emplace_back();
        } else {
            args.push_back(arg);
        }
    }
    return args;
}

std::string scene_names(const engine::BuildList& scenes) {
    std::string names;
    for (int i = 0; i < scenes.size(); ++i) {
        names += (i > 0 ? ", " : "") + scenes.at(i)->name;
    }
    return names;
}

CLI::Validator scene_in_build_list() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const engine::BuildList scenes = content::build_list();
            // Empty text is let through because --until "" means that no scene ends the run.
            if (text.empty() || scenes.index_of(text) >= 0) {
                return {};
            }
            return "no scene \"" + text + "\" in the build (" + scene_names(scenes) + ")";
        },
        "SCENE");
}

// Holds options that arrive as words or need a decision after parsing; parse_command_line
// translates them once all flags are known. The initial values double as the defaults that the
// help shows.
struct Texts {
    std::string data_dir = default_data_dir().string();
    std::string build; // unset: what the player sees in a window or gallery, else debug
    bool decline = false;
    std::string environment = "mountains";
    std::string driver = "bot";
    std::string viewer = "none";
    bool verbose = false;
    std::string play;
    std::string ad_world = "clean";
    double click_rate = 0.0;
};

constexpr int kMaxInt = std::numeric_limits<int>::max();

// capture_default_str copies the value a field holds at that moment into the help, so defaults
// have to be in place before this is called.
void add_launch_options(CLI::App& cli, CommandLine& line, Texts& texts) {
    engine::ProcessOptions& process = line.run.process;
    cli.add_option("--data-dir", texts.data_dir,
                   "the app's persistent data folder (kept for the next launch)")
        ->capture_default_str();
    cli.add_option("--seed", process.seed, "seed of the random source and the ad world")
        ->check(whole_in<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()))
        ->capture_default_str();
    cli.add_option("--frame-time", process.frame_time, "seconds per frame")
        ->check(number_in(0.001, 1.0))
        ->capture_default_str();
    cli.add_option("--ram", process.ram_mb, "device RAM in MB")
        ->check(whole_in(0, 1 << 20))
        ->capture_default_str();
    cli.add_option("--reachability", process.reachability, "network: 0 none, 1 carrier, 2 local network")
        ->check(whole_in(0, 2))
        ->capture_default_str();
    cli.add_option(
           "--build", texts.build,
           "build kind (a release build logs nothing; release with --window or --gallery, else debug)")
        ->check(CLI::IsMember({"debug", "release"}));
    // Stored inverted: parse_command_line sets accept_privacy to the opposite of this flag.
    cli.add_flag("--decline", texts.decline, "close the privacy notice instead of accepting it");
}

void add_run_options(CLI::App& cli, CommandLine& line, Texts& texts) {
    RunOptions& run = line.run;
    cli.add_option("--until", run.until_scene, "stop once this scene is active (\"\" runs for --seconds)")
        ->check(scene_in_build_list())
        ->capture_default_str();
    cli.add_option("--seconds", run.max_seconds, "game seconds to run at most")
        ->check(number_in(0, 1e7, true))
        ->capture_default_str();
    cli.add_option("--frames", run.max_frames, "frames to run at most")->check(whole_in(1, kMaxInt));
    cli.add_flag("--verbose", texts.verbose,
                 "also print the game's log and every ad request, load and event");
    cli.add_option("--monkey", line.monkey_seconds,
                   "for this many wall seconds, tap, touch, relaunch and kill the game at random (--seed)")
        ->check(number_in(0, 1e6, true));
}

// Fills a LevelOptions that stands apart from the run. It reaches run.level when --level or
// --sweep is given; with neither, choices such as --car are parsed and checked but have no effect.
void add_level_options(CLI::App& cli, Texts& texts, LevelOptions& level) {
    cli.add_option(
        "--level", level.level,
        "play one level to its end (career:N, classic:N or all), on a scratch folder unless --data-dir");
    cli.add_option("--env", texts.environment, "career environment of --level")
        ->check(CLI::IsMember({"mountains", "snow"}))
        ->capture_default_str();
    cli.add_option("--car", level.car, "the car of --level: one owned in --data-dir, else tried")
        ->check(whole_in(0, kMaxInt))
        ->capture_default_str();
    cli.add_option("--drift-level", level.drift_level, "the drift upgrade of --level")
        ->check(whole_in(0, 2))
        ->capture_default_str();
    cli.add_option("--driver", texts.driver, "bot drifts and takes the flags, idle only drives the line")
        ->check(CLI::IsMember({"bot", "idle"}))
        ->capture_default_str();
    cli.add_option("--start-delay", level.start_delay,
                   "game seconds after the objective's start can first be tapped that --level taps it")
        ->check(number_in(0, 60))
        ->capture_default_str();
    // The check limits the word to three values, which parse_command_line relies on when it
    // dereferences the result of parse_viewer.
    cli.add_option("--viewer", texts.viewer,
                   "what the player does with each offered video of --level or --play")
        ->check(CLI::IsMember({"watch", "close", "none"}))
        ->capture_default_str();
    // Given without --ad-world, this still selects an ad world, the default one named in Texts,
    // because the rate is set on a world.
    cli.add_option("--click-through", texts.click_rate,
                   "the share of full-screen ads the viewer clicks through, leaving the app for a while")
        ->check(number_in(0, 1))
        ->capture_default_str();
}

// The ad world every launch of the run plays in, and the report of what the built-in worlds earn.
void add_ad_world_options(CLI::App& cli, CommandLine& line, Texts& texts) {
    cli.add_option("--ad-world", texts.ad_world,
                   "what the ad networks do: a built-in world or a JSON file in the ad world's format")
        ->capture_default_str();
    cli.add_option(
           "--revenue-report", line.revenue_seeds,
           "play the career in every built-in ad world over seeds 1 to this and print what the ads earn")
        ->check(whole_in(1, 1000));
}

// Holds just the levels and the number of jobs. The car, driver and other choices come from the
// --level options, so parse_command_line fills run.level for a sweep as well.
void add_sweep_options(CLI::App& cli, SweepOptions& sweep) {
    cli.add_option("--sweep", sweep.levels,
                   "play these levels (first, all, career:N or classic:N) at 21 starts 0.05 s apart and at "
                   "frame times 1/60, 1/50 and 1/30 s with the --level choices; print the drift's spread");
    cli.add_option("--jobs", sweep.jobs, "with --sweep: launches played at once")
        ->check(whole_in(1, 64))
        ->capture_default_str();
}

// The career options are also used by --revenue-report, so --levels reaches that mode too.
void add_play_options(CLI::App& cli, Texts& texts, CareerOptions& career) {
    cli.add_option("--play", texts.play, "play the whole game as a person would: career")
        ->check(CLI::IsMember({"career"}));
    cli.add_option("--levels", career.levels,
                   "with --play: stop after this many races (a retry counts as a race)")
        ->check(whole_in(1, kMaxInt));
}

void add_picture_options(CLI::App& cli, CommandLine& line) {
    cli.add_flag("--window", line.window, "play in a desktop window");
    cli.add_option("--render", line.render_dir, "write a numbered PNG of the screen into this folder");
    cli.add_option("--every", line.every, "game seconds between rendered frames")
        ->check(number_in(0, 1e6, true));
    cli.add_option("--gallery", line.gallery_dir, "write a PNG of every screen into this folder");
    cli.add_option("--audio-out", line.run.process.audio_out,
                   "write the run's sound to this WAV file (with --window beside the speakers)");
}

void add_script_options(CLI::App& cli, CommandLine& line) {
    cli.add_option("--script", line.script, "play this script of taps, waits and drives (JSON Lines)");
    cli.add_option("--jsonl", line.jsonl,
                   "with --script, --play or --level: write every observation here as JSON Lines");
}

// Why a folder cannot take the run's files: made when missing, probed with a write.
std::optional<std::string> unusable_folder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overloads report failure by value, so a path that cannot be examined does not
    // throw out of the parser.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        return "it is a file, not a folder";
    }
    // create_directories also returns false when the folder already exists, so false alone is no
    // failure; the error code tells the two apart.
    if (!std::filesystem::create_directories(folder, error) && error) {
        return "it cannot be made (" + error.message() + ")";
    }
    const std::filesystem::path probe = folder / ".velmora-write-probe";
    // Creating a real file asks the file system itself, so a read-only mount is noticed as well as
    // missing permissions. A folder made above stays in place even if this step fails.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return "it cannot be written (" + std::generic_category().message(errno) + ")";
    }
    ::close(fd);
    // The outcome is ignored: a probe that cannot be removed does not make the folder unusable.
    std::filesystem::remove(probe, error);
    return std::nullopt;
}

// The modes a launch runs in; main runs only one of them, so two given together are refused by name.
void exclude_each_other(const std::vector<CLI::Option*>& modes) {
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // excludes() works in both directions, so each pair is visited once: eight modes give 28
        // pairs.
        for (std::size_t j = i + 1; j < modes.size(); ++j) {
            modes[i]->excludes(modes[j]);
        }
    }
}

// Why a file the run will write cannot be: it is a folder, or its folder cannot be written.
std::optional<std::string> unusable_output_file(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return "it is a folder, not a file";
    }
    // A bare name such as "run.jsonl" has no parent path and is written to the current folder, so
    // "." is checked in its place.
    const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : ".";
    // Unlike unusable_folder, this does not make a missing folder; the user has to create it.
    if (!std::filesystem::is_directory(parent, error)) {
        return "its folder " + parent.string() + " does not exist";
    }
    if (::access(parent.c_str(), W_OK) != 0) {
        return "its folder cannot be written (" + std::generic_category().message(errno) + ")";
    }
    return std::nullopt;
}

// The first output or input of the command line that cannot be used, as one line.
std::optional<std::string> unusable_paths(const CommandLine& line) {
    // Keeps pointers to the strings in `line`, which outlives this table. An empty string means
    // that the option was not given.
    const std::pair<const char*, const std::string*> folders[] = {{"--render", &line.render_dir},
                                                                  {"--gallery", &line.gallery_dir}};
    for (const auto& [option, folder] : folders) {
        if (folder->empty()) {
            continue;
        }
        if (auto why = unusable_folder(*folder)) {
            return std::string(option) + " " + *folder + ": " + *why;
        }
    }
    if (!line.jsonl.empty()) {
        if (auto why = unusable_output_file(line.jsonl)) {
            return "--jsonl " + line.jsonl + ": " + *why;
        }
    }
    std::error_code error;
    // is_regular_file is false for a missing path and for a folder or pipe alike, so exists()
    // picks the message.
    if (!line.script.empty() && !std::filesystem::is_regular_file(line.script, error)) {
        return "--script " + line.script + ": " +
               (std::filesystem::exists(line.script, error) ? "not a regular file" : "no such file");
    }
    return std::nullopt;
}

// Prints one line and returns the status, so that a caller can hand it straight back as the int of
// its variant.
int refuse(std::ostream& err, const std::string& why) {
    err << "velmora: " << why << " (see --help)\n";
    return kUsageError;
}

} // namespace

std::optional<std::string> unusable_data_folder(const std::filesystem::path& folder) {
    if (auto why = unusable_folder(folder)) {
        return "data folder " + folder.string() + " is unusable: " + *why;
    }
    return std::nullopt;
}

// Gives a CommandLine to run, or an int when there is nothing to run: 0 after printing the help,
// kUsageError after a refusal. Folders are checked after parsing, so asking for help or mistyping
// a flag creates nothing on disk.
std::variant<CommandLine, int> parse_command_line(int argc, const char* const* argv, std::ostream& out,
                                                  std::ostream& err) {
    CLI::App cli{"Velmora, headless: launches the game on a data folder, plays it and prints what happens."};
    CommandLine line;
    Texts texts;
    LevelOptions level;
    add_launch_options(cli, line, texts);
    add_run_options(cli, line, texts);
    add_level_options(cli, texts, level);
    add_picture_options(cli, line);
    add_script_options(cli, line);
    CareerOptions career;
    add_play_options(cli, texts, career);
    SweepOptions sweep;
    add_sweep_options(cli, sweep);
    add_ad_world_options(cli, line, texts);

    std::vector<CLI::Option*> modes;
    for (const char* name : {"--monkey", "--gallery", "--play", "--script", "--level", "--window", "--sweep",
                             "--revenue-report"}) {
        // get_option throws for a name that was never added, so this has to follow the
        // add_*_options calls, and a renamed flag must be renamed here too.
        modes.push_back(cli.get_option(name));
    }
    exclude_each_other(modes);
    // Pictures come from a headless run of the game, one the gallery and the monkey do not make.
    for (const char* name : {"--monkey", "--gallery", "--window"}) {
        cli.get_option("--render")->excludes(cli.get_option(name));
    }

    std::vector<std::string> args = split_empty_assignments(argc, argv);
    // CLI11's vector overload of parse takes arguments from the back, so they are handed over in
    // reverse.
    std::reverse(args.begin(), args.end());
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help would
    // end as a usage error.
    try {
        cli.parse(args);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        return refuse(err, error.what());
    }
    // a level without a data folder plays on a scratch folder of its own, and the player's stays as it is;
    // a sweep always does
    const bool scratch_level =
        (cli.count("--level") > 0 && cli.count("--data-dir") == 0) || cli.count("--sweep") > 0;
    // With a scratch level the player's folder is neither created nor probed. "--level career:3"
    // skips the check, "--level career:3 --data-dir d" checks d, and a sweep skips it even when
    // --data-dir is given.
    if (auto why = scratch_level ? std::nullopt : unusable_data_folder(texts.data_dir)) {
        return refuse(err, *why);
    }
    if (auto why = unusable_paths(line)) {
        return refuse(err, *why);
    }
    // The WAV's folder must exist and is not created. A bare file name has an empty parent, which
    // stands for the current folder.
    if (const std::filesystem::path wav = line.run.process.audio_out;
        !wav.empty() && !std::filesystem::is_directory(wav.parent_path().empty() ? "." : wav.parent_path())) {
        return refuse(err, "--audio-out: " + wav.parent_path().string() + " is not a folder");
    }

    RunOptions& run = line.run;
    // Without either flag run.ad_world stays unset, which the monkey takes as leave to draw a
    // world for each launch. Filling in the default here would take that away.
    if (cli.count("--ad-world") > 0 || cli.count("--click-through") > 0) {
        engine::Result<NamedAdWorld> ad_world = find_ad_world(texts.ad_world);
        if (!ad_world) {
            return refuse(err, ad_world.error()->what);
        }
        run.ad_world = ad_world->world;
        set_click_rate(*run.ad_world, texts.click_rate);
    }
    // An empty path stands for the scratch folder.
    run.process.data_dir = scratch_level ? std::filesystem::path() : std::filesystem::path(texts.data_dir);
    // a window or a gallery shows the game as the player gets it, without the ad tools of a debug build
    const bool for_the_eye = line.window || !line.gallery_dir.empty();
    // An explicit --build wins: --window alone gives a release build, --window --build debug a
    // debug one, and a plain headless run a debug one.
    const bool release = texts.build.empty() ? for_the_eye : texts.build == "release";
    run.process.build = release ? engine::BuildKind::Release : engine::BuildKind::Debug;
    run.player.accept_privacy = !texts.decline;
    run.verbose = texts.verbose;
    // script_seconds is changed only by an explicit --seconds; the default of max_seconds must not
    // leak into it.
    if (cli.count("--seconds") > 0) {
        run.script_seconds = run.max_seconds;
    }
    // The revenue report plays the career too, so it needs these options even without --play.
    if (!texts.play.empty() || line.revenue_seeds > 0) {
        career.viewer = *parse_viewer(texts.viewer);
        career.jsonl = line.jsonl;
        line.career = career;
    }
    if (cli.count("--sweep") > 0) {
        line.sweep = sweep;
    }
    // line.sweep is tested here, so the block above has to come first. In a sweep level.level
    // keeps its default, because --level and --sweep exclude each other.
    if (cli.count("--level") > 0 || line.sweep) {
        // The option's check leaves just "mountains" and "snow", so whatever is not snow is
        // mountains, number 1.
        level.environment = texts.environment == "snow" ? 2 : 1;
        level.driver =
            texts.driver == "idle" ? driver::PlayerDriver::Style::Idle : driver::PlayerDriver::Style::Bot;
        level.viewer = *parse_viewer(texts.viewer);
        // As with script_seconds, a level keeps its own time limit unless --seconds was typed.
        if (cli.count("--seconds") > 0) {
            level.max_seconds = run.max_seconds;
        }
        level.jsonl = line.jsonl;
        run.level = level;
    }
    return line;
}

} // namespace app
