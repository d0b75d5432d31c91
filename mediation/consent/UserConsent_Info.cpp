/*
 * Runs the consent flow as a chain of callbacks: update the state, load a form if one is
 * available, show it if consent is required, and load again once it is dismissed. Each step starts
 * the next only when it got no error. The loop ends when a freshly loaded form finds consent no
 * longer required; that form is kept but not shown.
 */
#include "mediation/consent/UserConsent_Info.h"

#include "platform/ads/network1/Sdk.h"

#include <utility>

using platform::network1::ConsentDialog;
using platform::network1::ConsentService;
using platform::network1::ConsentState;
using platform::network1::Sdk;

const engine::Operations<UserConsent_Info> UserConsent_Info::operations{
    {"LoadConsentForm", &UserConsent_Info::LoadConsentForm},
};

namespace {

// The debug geography applies to the listed test devices only, and none is listed.
platform::network1::ConsentRequest consent_request() {
    platform::network1::ConsentRequest request;
    request.under_age_of_consent = false;
    request.debug.region = platform::network1::TestRegion::Eea;
    return request;
}

} // namespace

// A true result tells the calling step to return, which is what ends the chain.
bool UserConsent_Info::failed(const Error& error) {
    if (!error) {
        return false;
    }
    engine::Debug::LogError(error->text());
    return true;
}

void UserConsent_Info::Start() {
    // The service may answer after this component is gone, so the callback holds a reference and
    // tests it before use.
    engine::Ref<UserConsent_Info> self = this;
    Sdk::get().consent().request_update(consent_request(), [self](const Error& error) {
        if (self) {
            self->OnConsentInfoUpdated(error);
        }
    });
}

void UserConsent_Info::OnConsentInfoUpdated(const Error& error) {
    if (failed(error)) {
        return;
    }
    if (Sdk::get().consent().form_available()) {
        LoadConsentForm();
    }
}

void UserConsent_Info::LoadConsentForm() {
    engine::Ref<UserConsent_Info> self = this;
    Sdk::get().consent().load_form([self](std::shared_ptr<ConsentDialog> form, const Error& error) {
        if (self) {
            self->OnLoadConsentForm(std::move(form), error);
        }
    });
}

void UserConsent_Info::OnLoadConsentForm(std::shared_ptr<ConsentDialog> form, const Error& error) {
    if (failed(error)) {
        return;
    }
    // The form is kept in the member before it is shown, so it is still owned while it is on
    // screen.
    _consentForm = std::move(form);
    if (_consentForm && Sdk::get().consent().state() == ConsentState::Required) {
        engine::Ref<UserConsent_Info> self = this;
        _consentForm->show([self](const Error& dismissal_error) {
            if (self) {
                self->OnShowForm(dismissal_error);
            }
        });
    }
}

void UserConsent_Info::OnShowForm(const Error& error) {
    if (failed(error)) {
        return;
    }
    // A dismissed form is not shown again; loading a new one also leads back to the check of the
    // consent state.
    LoadConsentForm();
}
