/*
 * Measures how often levels are won across several frame times and start delays. Levels and frame
 * times are crossed into jobs, and each job gets a forked child that plays one launch per start
 * delay and sends the outcomes back through a pipe as raw bytes. The parent keeps a limited number
 * of children running, reaps them in whatever order they end and folds each one's outcomes into
 * the row with the job's index. The table therefore keeps the order of the jobs, and a job without
 * outcomes still has its row.
 */
#include "app/LevelSweep.h"

#include "app/Runner.h"
#include "content/ContentData.h"
#include "content/scenes/Track.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace app {

namespace {

// What one launch of a sweep ends with; written whole through a pipe by the process that played it.
struct Outcome {
    // 1 or 0, so that row_of can add it straight to the wins.
    int complete = 0;
    int drift = 0;
    int target = 0;
};

// One level at one frame time: the part of a sweep one process plays.
struct Job {
    Level level;
    double frame_time = 0;
};

// Runs in the child and returns one outcome per start delay, in order. Without a track each start
// still gets a zero outcome, so the job reads as lost rather than cut short.
std::vector<Outcome> play_job(const RunOptions& base, const Job& job, const SweepOptions& sweep,
                              const std::filesystem::path& data) {
    const auto& content = content::ContentData::embedded();
    const content::Track* track =
        content ? content->track(content::track_name(job.level.career, job.level.index)) : nullptr;
    std::vector<Outcome> outcomes;
    outcomes.reserve(sweep.start_delays.size());
    for (double delay : sweep.start_delays) {
        RunOptions options = base;
        options.process.frame_time = job.frame_time;
        options.process.data_dir = data;
        // sweep_levels fills base.level before the first fork, so there is a value to change here.
        options.level->start_delay = delay;
        // Emptied before each launch, so that no start plays on the save of the one before.
        std::filesystem::remove_all(data);
        Outcome outcome;
        if (track != nullptr) {
            const LevelResult result = play_level(options, job.level, *track, nullptr);
            // Without a verdict the drift counts as 0, but the target is kept so the row can still
            // show it.
            outcome = {result.verdict && result.complete ? 1 : 0, result.verdict ? result.drift : 0,
                       result.drift_target};
        }
        outcomes.push_back(outcome);
    }
    std::filesystem::remove_all(data);
    return outcomes;
}

// A pipe may take only part of the bytes, so the rest is offered again until all are gone or a
// write fails.
bool write_all(int fd, const void* bytes, std::size_t size) {
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(fd, at, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Whatever the process wrote before it ended: whole outcomes only.
std::vector<Outcome> read_outcomes(int fd) {
    std::vector<char> bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // 0 means the write end is closed. The parent closes its copy before it forks again, so no
        // later child keeps this pipe open.
        if (got <= 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // The division drops a cut-off tail: with 12-byte outcomes, 30 bytes give 2 outcomes.
    std::vector<Outcome> outcomes(bytes.size() / sizeof(Outcome));
    std::copy_n(bytes.data(), outcomes.size() * sizeof(Outcome), reinterpret_cast<char*>(outcomes.data()));
    return outcomes;
}

// A process of its own per job: the game keeps its state in statics, so two launches cannot share one.
struct Running {
    pid_t pid;
    // Read end of the child's pipe, closed by finish in sweep_levels.
    int fd;
    std::size_t job;
};

// Empty when the pipe or the fork fails; the job then keeps the lost row it was given in advance.
std::optional<Running> start(const RunOptions& base, const std::vector<Job>& jobs, std::size_t index,
                             const SweepOptions& sweep) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The child's own pid keeps the folders of children playing at once apart.
        const std::filesystem::path data = base.process.data_dir / ("sweep-" + std::to_string(::getpid()));
        const std::vector<Outcome> outcomes = play_job(base, jobs[index], sweep, data);
        const bool written = write_all(fds[1], outcomes.data(), outcomes.size() * sizeof(Outcome));
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    return Running{pid, fds[0], index};
}

// `starts` is the number of runs planned, so missing outcomes count as not won. Drifts 900, 1200
// and 1100 from 3 starts give lowest 900 and highest 1200; with a fourth start missing, lowest
// becomes 0.
SweepRow row_of(const Job& job, const std::vector<Outcome>& outcomes, std::size_t starts) {
    SweepRow row{job.level, job.frame_time};
    row.runs = static_cast<int>(starts);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome& o = outcomes[i];
        row.wins += o.complete;
        // The first outcome sets the minimum, as the row's initial 0 would otherwise win against
        // any positive drift.
        row.lowest = i == 0 ? o.drift : std::min(row.lowest, o.drift);
        row.highest = std::max(row.highest, o.drift);
        row.target = std::max(row.target, o.target);
    }
    if (outcomes.size() < starts) {
        row.lowest = 0; // the runs of a process that died are lost
    }
    return row;
}

} // namespace

std::vector<double> SweepOptions::sweep_starts() {
    std::vector<double> starts;
    starts.reserve(21);
    for (int i = 0; i <= 20; ++i) {
        // Multiplying instead of adding up 0.05 keeps rounding errors from piling up over the
        // steps.
        starts.push_back(0.05 * i);
    }
    return starts;
}

std::vector<Level> first_levels() {
    std::vector<Level> levels;
    levels.reserve(12);
    for (int environment : {1, 2}) {
        for (int i = 0; i <= 4; ++i) {
            levels.push_back({true, i, environment});
        }
    }
    levels.push_back({false, 0, 1});
    levels.push_back({false, 1, 1});
    return levels;
}

std::optional<std::vector<Level>> parse_sweep_levels(std::string_view text, int environment) {
    if (text == "first") {
        return first_levels();
    }
    return parse_levels(text, environment);
}

std::vector<SweepRow> sweep_levels(const RunOptions& options, const std::vector<Level>& levels,
                                   const SweepOptions& sweep) {
    std::vector<Job> jobs;
    jobs.reserve(levels.size() * sweep.frame_times.size());
    for (const Level& level : levels) {
        for (double frame_time : sweep.frame_times) {
            jobs.push_back({level, frame_time});
        }
    }
    RunOptions base = options;
    if (!base.level) {
        base.level = LevelOptions{};
    }
    // a job whose process could not start or died reads as lost at every start
    std::vector<SweepRow> rows;
    rows.reserve(jobs.size());
    for (const Job& job : jobs) {
        rows.push_back(row_of(job, {}, sweep.start_delays.size()));
    }
    std::vector<Running> running;
    std::size_t next = 0;
    const auto finish = [&](const Running& r) {
        rows[r.job] = row_of(jobs[r.job], read_outcomes(r.fd), sweep.start_delays.size());
        ::close(r.fd);
    };
    while (next < jobs.size() || !running.empty()) {
        // At least one child is allowed, as a limit of 0 would start nothing and the outer loop
        // would never end.
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(sweep.jobs, 1)) {
            if (auto started = start(base, jobs, next, sweep)) {
                running.push_back(*started);
            }
            // Moves on after a failed start too, so a job is tried once.
            ++next;
        }
        if (running.empty()) {
            continue;
        }
        // a child's pipe holds all it wrote (a few hundred bytes), so it ends before it is read
        const pid_t ended = ::waitpid(-1, nullptr, 0);
        if (ended < 0 && errno == EINTR) {
            continue;
        }
        if (ended < 0) {
            break; // no child left to wait for: read what the pipes hold
        }
        // waitpid(-1) reaps any child of this process, so a pid that is not in the list is passed
        // over.
        const auto r =
            std::find_if(running.begin(), running.end(), [&](const Running& c) { return c.pid == ended; });
        if (r != running.end()) {
            // Must come before the erase, which invalidates the element r points to.
            finish(*r);
            running.erase(r);
        }
    }
    for (const Running& r : running) {
        finish(r);
    }
    return rows;
}

void print_sweep(const std::vector<SweepRow>& rows, std::ostream& out) {
    char line[160];
    std::snprintf(line, sizeof line, "%-11s %-9s %6s %7s %7s %7s %6s %6s\n", "level", "env", "frame", "won",
                  "lowest", "highest", "target", "low/t");
    out << line;
    for (const SweepRow& r : rows) {
        const std::string won = std::to_string(r.wins) + "/" + std::to_string(r.runs);
        // The frame time is shown as a fraction, 0.02 as 1/50. A lowest drift of 900 against a
        // target of 1200 gives 0.75 in the last column, and a target of 0 gives 0 instead of a
        // division by zero.
        std::snprintf(line, sizeof line, "%-11s %-9s %6s %7s %7d %7d %6d %6.2f\n", r.level.name().c_str(),
                      !r.level.career            ? "-"
                      : r.level.environment == 2 ? "snow"
                                                 : "mountains",
                      ("1/" + std::to_string(std::lround(1 / r.frame_time))).c_str(), won.c_str(), r.lowest,
                      r.highest, r.target, r.target > 0 ? static_cast<double>(r.lowest) / r.target : 0);
        out << line;
    }
}

int run_sweep(const RunOptions& options, const SweepOptions& sweep, std::ostream& out) {
    const int environment = options.level ? options.level->environment : 1;
    const auto levels = parse_sweep_levels(sweep.levels, environment);
    if (!levels) {
        out << "velmora: --sweep " << sweep.levels << ": expected first, all, career:N or classic:N\n";
        return 2;
    }
    const std::vector<SweepRow> rows = sweep_levels(options, *levels, sweep);
    print_sweep(rows, out);
    // runs counts the planned starts, so a child that died early also makes the sweep return 1.
    const bool all_won =
        std::all_of(rows.begin(), rows.end(), [](const SweepRow& r) { return r.wins == r.runs; });
    return all_won ? 0 : 1;
}

} // namespace app
