/*
 * Loads each reference save in two forms: the raw bytes of a .dat file and a ClassRecord rebuilt
 * from the .json beside it. Reader tests parse the bytes and compare with the record, and writer
 * tests go the other way.
 */
#pragma once

#include "nrbf/ClassRecord.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The reference writer's save files in tests/nrbf/golden, with the member values beside each.
namespace nrbf_test {

inline constexpr std::string_view kLibraryName =
    "Velmora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kClassName = "Data_Utility+playerData";
inline constexpr const char* kGoldenNames[] = {"fresh", "progress", "resized"};

inline std::string golden_path(std::string_view name, std::string_view extension) {
    return std::string(VELMORA_SOURCE_DIR) + "/tests/nrbf/golden/" + std::string(name) +
           std::string(extension);
}

// A file that cannot be opened gives an empty vector and no error, so several tests assert on the
// size first.
inline std::vector<std::uint8_t> golden_bytes(std::string_view name) {
    std::ifstream file(golden_path(name, ".dat"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline nrbf::ClassRecord golden_record(std::string_view name) {
    std::ifstream file(golden_path(name, ".json"));
    // The ordered variant keeps the members in file order; plain nlohmann::json would sort them by
    // name.
    const auto values = nlohmann::ordered_json::parse(file);
    nrbf::ClassRecord record{std::string(kClassName), {}};
    for (const auto& [member, value] : values.items()) {
        if (value.is_array()) {
            record.members.push_back({member, value.get<nrbf::Int32Array>()});
        } else if (value.is_boolean()) {
            record.members.push_back({member, value.get<bool>()});
        } else {
            // Whatever is neither an array nor a boolean is taken as an Int32.
            record.members.push_back({member, value.get<std::int32_t>()});
        }
    }
    return record;
}

} // namespace nrbf_test
