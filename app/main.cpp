#include "app/Pictures.h"
#include "app/Runner.h"
#include "content/ContentData.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    CLI::App cli{"Velmora, headless: launches the game on a data folder, plays it and prints what happens."};
    app::RunOptions options;
    std::string data_dir = app::default_data_dir().string();
    std::string build = "debug";
    bool decline = false;
    cli.add_option("--data-dir", data_dir, "the app's persistent data folder (kept for the next launch)")
        ->capture_default_str();
    cli.add_option("--seed", options.process.seed, "seed of the random source and the ad world")
        ->capture_default_str();
    cli.add_option("--frame-time", options.process.frame_time, "seconds per frame")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--ram", options.process.ram_mb, "device RAM in MB")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    cli.add_option("--reachability", options.process.reachability,
                   "network: 0 none, 1 carrier, 2 local network")
        ->check(CLI::Range(0, 2))
        ->capture_default_str();
    cli.add_option("--build", build, "build kind (a release build logs nothing)")
        ->check(CLI::IsMember({"debug", "release"}))
        ->capture_default_str();
    cli.add_flag("--decline", decline, "close the privacy notice instead of accepting it");
    cli.add_option("--until", options.until_scene, "stop once this scene is active (\"\" runs for --seconds)")
        ->capture_default_str();
    cli.add_option("--seconds", options.max_seconds, "game seconds to run at most")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--frames", options.max_frames, "frames to run at most")->check(CLI::PositiveNumber);
    bool window = false;
    std::string render_dir;
    double every = 1.0;
    std::string gallery_dir;
    cli.add_flag("--window", window, "play in a desktop window");
    cli.add_option("--render", render_dir, "write a numbered PNG of the screen into this folder");
    cli.add_option("--every", every, "game seconds between rendered frames")->check(CLI::PositiveNumber);
    cli.add_option("--gallery", gallery_dir, "write a PNG of every screen into this folder");
    CLI11_PARSE(cli, argc, argv);

    if (const auto& content = content::ContentData::embedded(); !content) {
        std::cerr << "velmora: " << content.error()->what << "\n";
        return 1;
    }

    options.process.data_dir = data_dir;
    options.process.build = build == "release" ? engine::BuildKind::Release : engine::BuildKind::Debug;
    options.player.accept_privacy = !decline;
    if (!render_dir.empty()) {
        app::render_frames(options, render_dir, every);
    }
    if (!gallery_dir.empty()) {
        return app::run_gallery(options, gallery_dir, std::cout);
    }
    return window ? app::play_in_window(options, std::cout) : app::run(options, std::cout);
}
