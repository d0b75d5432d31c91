/*
 * Runs the built executable in child processes and checks its exit code, its output and the files
 * it leaves in the data folder. The first test walks a table: a row's setup writes the files it
 * needs and returns the arguments, run_velmora starts the program through the shell, and the
 * result is compared with the row. The second test depends on order: one copy takes the folder, a
 * second is started while the first still runs, and a last launch shows whether the first one's
 * coins were kept.
 */
#include "engine/io/FolderLock.h"
#include "tests/support/DisorderedStore.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that does not exist reads as an empty string, which lets the second test poll for a lock
// file before it has been made.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so a child started afterwards sees the
// whole text. Parent folders are not made here; the data folder must already exist.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct Ran {
    int code = -1;
    std::string out;
    std::string err;
};

// The executable as a player starts it, with standard output and error kept apart.
Ran run_velmora(const std::vector<std::string>& args, const fs::path& scratch) {
    // Single quotes keep spaces and other shell characters in a path or argument literal, so an
    // argument must not contain a single quote itself.
    std::string command = "'" VELMORA_EXECUTABLE "'";
    for (const std::string& arg : args) {
        command += " '" + arg + "'";
    }
    command += " >'" + (scratch / "out.txt").string() + "' 2>'" + (scratch / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    Ran ran;
    // Death by a signal is given as 128 plus its number, the shell's own convention: signal 11
    // reads as 139, which can't be mistaken for the 0, 1 or 2 that the cases expect.
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ran.out = read_text(scratch / "out.txt");
    ran.err = read_text(scratch / "err.txt");
    return ran;
}

} // namespace

// Every bad input a player or a damaged folder can give: refused before launch with one line on standard
// error and exit 2, or, for the files the game keeps, moved aside while the game plays on.
TEST(BadInput, EachIsRefusedOrSetAsideWithItsLine) {
    test_support::TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path file = scratch.path() / "a-file";
    write_text(file, "x");
    // Far deeper than the 64 levels a script may have. In the script case the step's object is
    // level 1 and the array at /tap level 2, so 63 further steps of /0 lead to level 65, the first
    // one refused.
    const std::string deep(70'000, '[');
    std::string zeros; // the pointer into 63 nested arrays
    for (int i = 0; i < 63; ++i) {
        zeros += "/0";
    }
    // One row of the table. The setup is a function, not a ready list, because the files it writes
    // must appear after the data folder has been emptied for that row.
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> setup; // the arguments after --data-dir
        int code;
        bool on_err; // the line is on standard error (else on standard output)
        std::string line;
        const char* aside = ""; // the file moved aside, in the data folder
    };
    const Case cases[] = {
        {"--level with --play",
         [] {
             return std::vector<std::string>{"--level", "career:1", "--play", "career"};
         },
         2, true, "velmora: --level excludes --play (see --help)\n"},
        {"--script with --monkey",
         [&] {
             write_text(scratch.path() / "s.jsonl", "{\"wait\": 1}\n");
             return std::vector<std::string>{"--monkey", "5", "--script",
                                             (scratch.path() / "s.jsonl").string()};
         },
         2, true, "velmora: --monkey excludes --script (see --help)\n"},
        {"--render into a folder that cannot be made",
         [&] {
             // A path below a regular file cannot become a folder whatever rights the test runs
             // with, so this fails for root too, where a write-protected folder would not.
             return std::vector<std::string>{"--render", (file / "pictures").string()};
         },
         2, true,
         "velmora: --render " + (file / "pictures").string() +
             ": it cannot be made (Not a directory) (see --help)\n"},
        {"--gallery onto a file",
         [&] {
             return std::vector<std::string>{"--gallery", file.string()};
         },
         2, true, "velmora: --gallery " + file.string() + ": it is a file, not a folder (see --help)\n"},
        {"--jsonl onto a folder",
         [&] {
             write_text(scratch.path() / "s.jsonl", "{\"wait\": 1}\n");
             return std::vector<std::string>{"--script", (scratch.path() / "s.jsonl").string(), "--jsonl",
                                             scratch.path().string()};
         },
         2, true,
         "velmora: --jsonl " + scratch.path().string() + ": it is a folder, not a file (see --help)\n"},
        {"--level with a car the folder does not own",
         [] {
             return std::vector<std::string>{"--level", "career:3", "--car", "5"};
         },
         2, true,
         "velmora: --car 5 --drift-level 0: car 5 is not owned in " + data.string() +
             "; nothing is granted\n"},
        {"--data-dir on a file", [] { return std::vector<std::string>{}; }, 2, true,
         "velmora: data folder " + file.string() + " is unusable: it is a file, not a folder (see --help)\n"},
        {"--script given a folder",
         [&] {
             return std::vector<std::string>{"--script", scratch.path().string()};
         },
         2, true, "velmora: --script " + scratch.path().string() + ": not a regular file (see --help)\n"},
        {"a wait that never ends",
         [&] {
             // 1e308 still fits a double, so it is read as a valid number and it is the range
             // check that has to refuse it.
             write_text(scratch.path() / "s.jsonl", "{\"wait\": 1e308}\n");
             return std::vector<std::string>{"--script", (scratch.path() / "s.jsonl").string()};
         },
         2, true,
         "velmora: script refused: s.jsonl line 1: /wait: expected a number in [0, 86400], got 1e+308\n"},
        {"a within above --seconds",
         [&] {
             // The limit on within follows --seconds: with 30 given, the accepted range ends at 30
             // and 60 is refused before launch.
             write_text(scratch.path() / "s.jsonl", "{\"until_scene\": \"MainMenu\", \"within\": 60}\n");
             return std::vector<std::string>{"--seconds", "30", "--script",
                                             (scratch.path() / "s.jsonl").string()};
         },
         2, true, "velmora: script refused: s.jsonl line 1: /within: expected a number in (0, 30], got 60\n"},
        {"a script step nested too deep",
         [&] {
             write_text(scratch.path() / "s.jsonl", "{\"tap\": " + deep + "\n");
             return std::vector<std::string>{"--script", (scratch.path() / "s.jsonl").string()};
         },
         2, true,
         "velmora: script refused: s.jsonl line 1: /tap" + zeros + ": nested deeper than 64 levels\n"},
        {"--seconds bounds a script",
         [&] {
             // This script is valid and does launch, so running out of time is a failed run: exit
             // 1 with the line on standard output, not exit 2 on standard error.
             write_text(scratch.path() / "s.jsonl", "{\"until_event\": \"never\"}\n");
             return std::vector<std::string>{"--seconds", "20", "--script",
                                             (scratch.path() / "s.jsonl").string()};
         },
         1, false,
         "velmora: script line 1: the run's 20 s of game time (--seconds) ran out while waiting for the "
         "analytics "
         "event \"never\"\n"},
        {"--frames bounds a script",
         [&] {
             write_text(scratch.path() / "s.jsonl", "{\"until_event\": \"never\"}\n");
             return std::vector<std::string>{"--frames", "100", "--script",
                                             (scratch.path() / "s.jsonl").string()};
         },
         1, false,
         "velmora: script line 1: the run's 100 frames (--frames) ran out while waiting for the analytics "
         "event "
         "\"never\"\n"},
        {"daily claim nested too deep",
         [&] {
             // The kept claim is damaged, yet the run must end with 0. The expected line stops
             // partway through the pointer, which is enough because it is searched for, not
             // compared whole.
             write_text(data / "dailyrewards.json", deep);
             return std::vector<std::string>{"--verbose"};
         },
         0, false,
         "[error] Daily rewards: the kept claim is unreadable and was moved aside (dailyrewards.json: "
         "/0/0/0/",
         "dailyrewards.json.bad"},
        {"a save of garbage bytes",
         [&] {
             write_text(data / "Velmora.dat", std::string(300, '\x5a'));
             return std::vector<std::string>{"--verbose"};
         },
         0, false, "[error] Velmora.dat is not a readable save file (", "Velmora.dat.bad"},
        {"a store out of key order",
         [&] {
             test_support::write_disordered_store(data / "prefs.sqlite");
             return std::vector<std::string>{"--verbose"};
         },
         0, false, "is unreadable (integrity check: row not in PRIMARY KEY order for prefs",
         "prefs.sqlite.corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder keeps a file moved aside or saved by one row from
        // satisfying or upsetting the next.
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<std::string> args = c.setup();
        // The row's name decides the folder: one that starts with --data-dir gets the plain file
        // in its place. Renaming that row would change what it tests.
        args.insert(
            args.begin(),
            {"--data-dir", std::string(c.name).starts_with("--data-dir") ? file.string() : data.string()});
        const Ran ran = run_velmora(args, scratch.path());
        EXPECT_EQ(ran.code, c.code) << ran.out << ran.err;
        // A refusal must be the whole of standard error with nothing on standard output; a run
        // that launched prints much else, so its line is only searched for.
        if (c.on_err) {
            EXPECT_EQ(ran.err, c.line);
            EXPECT_EQ(ran.out, "");
        } else {
            EXPECT_NE(ran.out.find(c.line), std::string::npos) << ran.out << ran.err;
        }
        // For a damaged file it isn't enough that the error was logged: the renamed copy must be
        // there, and the closing line shows that the game went on to save at its end.
        if (*c.aside != '\0') {
            EXPECT_TRUE(fs::exists(data / c.aside));
            EXPECT_TRUE(ran.out.ends_with("velmora: the last save landed\n")) << ran.out;
        }
    }
}

// A second copy on a folder in use would overwrite the first one's saves with its own older values.
TEST(BadInput, ASecondCopyOnTheFolderIsRefusedAndNothingIsLost) {
    test_support::TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path first_out = scratch.path() / "first.txt";
    const pid_t first = ::fork();
    // In the child, standard output is pointed at a file first, and the program that execl loads
    // inherits it. If execl fails, _exit leaves at once, without running the destructors and test
    // code copied from the parent, which would remove the scratch folder.
    if (first == 0) {
        const std::string data_arg = data.string();
        const std::string out_arg = first_out.string();
        ::freopen(out_arg.c_str(), "w", stdout);
        ::execl(VELMORA_EXECUTABLE, VELMORA_EXECUTABLE, "--data-dir", data_arg.c_str(), "--play", "career",
                "--levels", "2", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(first, 0);
    // The lock file holds the owner's pid and a newline. execl keeps the pid that fork returned,
    // so this text shows that the first copy itself has the folder. The wait is bounded at 1000
    // rounds of 10 ms, about 10 seconds.
    const std::string holder = std::to_string(first) + "\n";
    for (int i = 0; i < 1000 && read_text(data / engine::FolderLock::file_name) != holder; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Ran second = run_velmora({"--data-dir", data.string(), "--play", "career"}, scratch.path());
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs. If the child has ended, this
    // call already collects it and fills status, so the blocking wait below must be skipped.
    const bool first_was_running = ::waitpid(first, &status, WNOHANG) == 0;
    if (first_was_running) {
        ::waitpid(first, &status, 0);
    }
    EXPECT_TRUE(first_was_running)
        << "the first copy ended before the second started; the check proves nothing";
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(second.err, "velmora: data folder " + data.string() + " is in use by another velmora, pid " +
                              std::to_string(first) + "\n");
    EXPECT_EQ(second.out, "");

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text(first_out);
    const std::string played = read_text(first_out);
    const std::size_t at = played.rfind("; coins ");
    ASSERT_NE(at, std::string::npos) << played;
    // 8 is the length of "; coins ". For "; coins 450" and a newline, with at = 0, the newline is
    // at 11 and 11 - 0 - 8 = 3 characters are taken: 450. rfind picks the last such figure, the
    // balance the first copy finished with.
    const std::string coins = played.substr(at + 8, played.find('\n', at) - at - 8);
    EXPECT_TRUE(played.ends_with("velmora: the last save landed\n"));
    // A plain launch prints its opening balance, which must equal the first copy's last one: its
    // save landed, and the refused copy did not overwrite it.
    const Ran after = run_velmora({"--data-dir", data.string()}, scratch.path());
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_NE(after.out.find("\n[coins] " + coins + "\n"), std::string::npos) << coins << "\n" << after.out;
}
