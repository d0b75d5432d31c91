#pragma once

#include "app/Options.h"

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace test_support {

// The runner's command line read from whole words, as main() would get them (the first is the program).
inline std::variant<app::CommandLine, int> parse_args(const std::vector<std::string>& args, std::ostream& out,
                                                      std::ostream& err) {
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return app::parse_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
}

} // namespace test_support
