/*
 * Forwards each static preference call to the PrefStore owned by the current process, so callers
 * need no store reference. No state is kept here; value types, fallbacks and durability follow the
 * store's own rules.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Process.h"

namespace engine {

namespace {
// Looked up anew on each call, never cached, so the calls follow whatever process is current at
// that moment.
PrefStore& store() {
    return Process::current().prefs();
}
} // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
    return store().GetInt(key, fallback);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    return store().GetFloat(key, fallback);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return store().GetString(key, fallback);
}
void Prefs::SetInt(std::string_view key, int value) {
    store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    store().DeleteAll();
}
void Prefs::Save() {
    store().Save();
}

} // namespace engine
