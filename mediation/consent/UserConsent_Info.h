#pragma once

#include "engine/core/Engine.h"
#include "platform/ads/network1/ConsentService.h"
#include "platform/ads/network1/Values.h"

#include <memory>
#include <optional>

// Asks the first network's consent service for the user's consent state when it first runs, and shows the
// service's consent form for as long as the service says consent is required. Any error ends the flow for
// this run after one error line.
class UserConsent_Info : public engine::Component {
public:
    using Error = std::optional<platform::network1::SdkError>;

    std::shared_ptr<platform::network1::ConsentDialog> _consentForm;

    void Start() override;

    void OnConsentInfoUpdated(const Error& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<platform::network1::ConsentDialog> form, const Error& error);
    void OnShowForm(const Error& error);

    static const engine::Operations<UserConsent_Info> operations;

private:
    // Logs the error, if there is one; true then.
    static bool failed(const Error& error);
};
