/*
 * Plays the user-consent flow: update, form load and form show each write to the journal at once
 * and answer through the scheduler after the world's latency. The answers read the consent world
 * when they run, so a change made during the wait counts. The update sets the state and the form's
 * availability, load_form hands out a dialog on the strength of that, and the dialog's show comes
 * back to show_form, which moves the state on.
 */
#include "platform/ads/network1/ConsentService.h"

#include "platform/ads/AdPlatform.h"

namespace platform::network1 {

namespace {

SdkError world_error(const WorldError& error) {
    return {error.code, error.message};
}

const char* region_name(TestRegion region) {
    switch (region) {
    case TestRegion::None:
        return "none";
    case TestRegion::Eea:
        return "eea";
    case TestRegion::OutsideEea:
        return "outside eea";
    }
    return "none";
}

} // namespace

// The steps passed in capture the service by plain pointer, so it must outlive whatever is still
// scheduled.
void ConsentService::answer(std::function<void()> step) {
    AdPlatform& platform = sdk_.platform();
    platform.scheduler().at(platform.now() + platform.world().consent.latency, std::move(step));
}

void ConsentService::request_update(const ConsentRequest& request, Done on_done) {
    AdPlatform& platform = sdk_.platform();
    platform.journal().add(
        platform.now(), AdNetwork::First, "",
        std::string("consent update (under age: ") + (request.under_age_of_consent ? "yes" : "no") +
            ", test region: " + region_name(request.debug.region) +
            ", test devices: " + std::to_string(request.debug.test_device_ids.size()) + ")");
    answer([this, on_done = std::move(on_done)] {
        const ConsentWorld& world = sdk_.platform().world().consent;
        if (world.error_at == ConsentStep::Update) {
            call_if_set(on_done, world_error(world.error));
            return;
        }
        // Consent once obtained is kept: a later update does not put the state back to what the
        // world says.
        if (state_ != ConsentState::Obtained) {
            state_ = world.state;
        }
        form_available_ = world.form_available;
        call_if_set(on_done, std::nullopt);
    });
}

void ConsentService::load_form(FormLoaded on_done) {
    AdPlatform& platform = sdk_.platform();
    platform.journal().add(platform.now(), AdNetwork::First, "", "consent form load");
    answer([this, on_done = std::move(on_done)] {
        const ConsentWorld& world = sdk_.platform().world().consent;
        if (world.error_at == ConsentStep::Load) {
            call_if_set(on_done, nullptr, world_error(world.error));
        } else if (!form_available_) {
            // Before the first successful update no form counts as available, so a load made then
            // ends here.
            call_if_set(on_done, nullptr,
                        SdkError{static_cast<int>(AdErrorCode::AdNotReady), "No consent form is available."});
        } else {
            // Dialogs hold no state of their own; all of them share this service's dismissal
            // count.
            call_if_set(on_done, std::make_shared<ConsentDialog>(*this), std::nullopt);
        }
    });
}

void ConsentService::show_form(Done on_dismissed) {
    AdPlatform& platform = sdk_.platform();
    // Counted at the call, so an opening that then ends in an error is included.
    ++openings_;
    platform.journal().add(platform.now(), AdNetwork::First, "", "consent form shown");
    answer([this, on_dismissed = std::move(on_dismissed)] {
        AdPlatform& platform = sdk_.platform();
        const ConsentWorld& world = platform.world().consent;
        if (world.error_at == ConsentStep::Show) {
            call_if_set(on_dismissed, world_error(world.error));
            return;
        }
        // With a world count of 2, the first two shows find 0 and 1 and are dismissed, and the
        // third finds 2 and gives consent. Shows in any other state are dismissed without being
        // counted.
        if (state_ == ConsentState::Required && dismissals_ >= world.dismissals) {
            state_ = ConsentState::Obtained;
            platform.journal().add(platform.now(), AdNetwork::First, "", "consent given");
        } else {
            dismissals_ += state_ == ConsentState::Required ? 1 : 0;
            platform.journal().add(platform.now(), AdNetwork::First, "", "consent form dismissed");
        }
        // Consent and dismissal both arrive here without an error; the caller tells them apart by
        // state().
        call_if_set(on_dismissed, std::nullopt);
    });
}

} // namespace platform::network1
