/*
 * Synthesises each clip once, in the order given, and finds it again by name.
 */
#include "engine/audio/ClipBank.h"

namespace engine::audio {

ClipBank::ClipBank(std::span<const ClipSpec> specs) {
    clips_.reserve(specs.size());
    for (const ClipSpec& spec : specs) {
        // The id is the index the clip is about to take. For a repeated name emplace keeps the
        // first id.
        ids_.emplace(spec.name, static_cast<ClipId>(clips_.size()));
        clips_.push_back(synthesize(spec));
    }
}

std::optional<ClipId> ClipBank::find(std::string_view name) const {
    const auto at = ids_.find(name);
    return at == ids_.end() ? std::nullopt : std::optional<ClipId>(at->second);
}

double ClipBank::seconds(std::string_view name) const {
    const auto id = find(name);
    return id ? static_cast<double>(clips_[*id].size()) / kSampleRate : 0.0;
}

} // namespace engine::audio
