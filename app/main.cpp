#include "app/CareerPlayer.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/Pictures.h"
#include "app/RevenueReport.h"
#include "app/Runner.h"
#include "app/ScriptPlayer.h"
#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/Labels.h"
#include "engine/io/FolderLock.h"

#include <iostream>
#include <optional>
#include <variant>

int main(int argc, char** argv) {
    auto parsed = app::parse_command_line(argc, argv, std::cout, std::cerr);
    if (const int* code = std::get_if<int>(&parsed)) {
        return *code;
    }
    app::CommandLine& line = std::get<app::CommandLine>(parsed);
    // Held to the process's end: a second copy on the folder would overwrite this one's saves. A level run
    // takes it itself, once its choices are checked, so that a refused one leaves the folder as it was.
    const auto lock =
        line.run.level ? std::nullopt : std::optional(engine::FolderLock::take(line.run.process.data_dir));
    if (lock && !*lock) {
        std::cerr << "velmora: " << lock->error()->what << "\n";
        return app::kUsageError;
    }
    if (const auto& content = content::ContentData::embedded(); !content) {
        std::cerr << "velmora: " << content.error()->what << "\n";
        return 1;
    }
    content::install_hooks();
    if (const auto fault = content::check_labels_against_scenes(content::ContentData::embedded()->labels,
                                                                content::build_list())) {
        std::cerr << "velmora: " << fault->what << "\n";
        return 1;
    }
    if (line.window || !line.run.process.audio_out.empty()) {
        line.run.process.clips = content::ContentData::clip_bank(); // a silent run makes no clips
    }
    if (line.revenue_seeds > 0) {
        constexpr int kJobs = 4; // careers at a time: the machine is shared
        return app::run_revenue_report(line.run, *line.career, line.revenue_seeds, kJobs, std::cout);
    }
    if (line.monkey_seconds > 0) {
        return app::run_monkey(line.run, line.monkey_seconds, std::cout);
    }
    if (!line.render_dir.empty()) {
        app::render_frames(line.run, line.render_dir, line.every);
    }
    if (!line.gallery_dir.empty()) {
        return app::run_gallery(line.run, line.gallery_dir, std::cout);
    }
    if (line.sweep) {
        return app::run_sweep(line.run, *line.sweep, std::cout);
    }
    if (line.career) {
        return app::run_career(line.run, *line.career, std::cout);
    }
    if (!line.script.empty()) {
        return app::run_script_file(line.run, line.script, line.jsonl, std::cout, std::cerr);
    }
    return line.window ? app::play_in_window(line.run, std::cout) : app::run(line.run, std::cout);
}
