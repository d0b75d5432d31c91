/*
 * Declares static preference calls with the same signatures and default fallbacks as PrefStore, so
 * code anywhere in the process can read or change a preference without being handed a store
 * object.
 */
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The current process's preference store.
class Prefs {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

} // namespace engine
