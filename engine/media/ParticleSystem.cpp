/*
 * Runs the effect's clock: Play() restarts it at zero, and Update() advances it and ends an effect
 * that does not loop.
 */
#include "engine/media/ParticleSystem.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    ++play_count_;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    if (!playing_) {
        return;
    }
    time_ += Time::deltaTime();
    // Written as a negation so that a NaN duration ends the effect too.
    if (!loop && !(time_ < duration)) {
        playing_ = false;
    }
}

} // namespace engine
