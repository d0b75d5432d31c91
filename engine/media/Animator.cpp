/*
 * Records the requested state name and counts accepted plays; playing the current state again
 * still raises the count.
 */
#include "engine/media/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

void Animator::Play(const std::string& state) {
    if (!gameObject().activeInHierarchy()) {
        Debug::LogWarning("Animator.Play(\"" + state + "\"): \"" + gameObject().name() + "\" is inactive");
        return;
    }
    current_state_ = state;
    ++play_count_;
}

} // namespace engine
