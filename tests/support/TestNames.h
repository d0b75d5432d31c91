#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace test_support {

// A text in the characters test names allow: letters and digits kept, a minus sign spelled out, every other
// run one underscore.
inline std::string test_name(std::string_view text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0) {
            name += name.empty() || name.back() == '_' ? "minus_" : "_minus_";
        } else if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "unnamed" : name;
}

// Names each case by its `name` field, so a listing says what it checks and stays the same between builds.
struct ByNameField {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return test_name(info.param.name);
    }
};

// Names each case by what gtest prints for its parameter (its PrintTo), for parameters without a name.
struct ByPrintedValue {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return test_name(::testing::PrintToString(info.param));
    }
};

} // namespace test_support
