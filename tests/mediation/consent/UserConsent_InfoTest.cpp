/*
 * Runs the consent component against a simulated consent service and counts the form loads, the
 * form showings and the error lines that result. Each case sets the service's answers before the
 * fixture starts, adds the component to a new object and lets time pass, so the component acts
 * without a further call from the test.
 */
#include "mediation/consent/UserConsent_Info.h"

#include "content/scenes/SceneKit.h"
#include "tests/mediation/support/AdFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::AdNetwork;
using platform::ConsentStep;
using platform::network1::ConsentState;

TEST(UserConsent_Info, ShowsTheFormWhileConsentIsRequired) {
    struct Case {
        const char* name;
        ConsentState state;
        bool form_available;
        // Each dismissal costs one more load and one more showing. With consent required and no
        // failure the counts are 2 + dismissals loads and 1 + dismissals showings, so two
        // dismissals give 4 and 3.
        int dismissals;
        // A failure ends the exchange with a single log line and no retry: the Show case keeps
        // dismissals at 2, yet expects one load and one showing.
        ConsentStep error_at;
        int loads;
        int shown;
        int error_lines;
    };
    const Case cases[] = {
        {"not required: loaded once, never shown", ConsentState::NotRequired, true, 0, ConsentStep::None, 1,
         0, 0},
        {"obtained: loaded once, never shown", ConsentState::Obtained, true, 0, ConsentStep::None, 1, 0, 0},
        {"required, consented at once", ConsentState::Required, true, 0, ConsentStep::None, 2, 1, 0},
        {"required, dismissed twice: shown again each time", ConsentState::Required, true, 2,
         ConsentStep::None, 4, 3, 0},
        {"no form available: nothing loads", ConsentState::Required, false, 0, ConsentStep::None, 0, 0, 0},
        {"update fails", ConsentState::Required, true, 0, ConsentStep::Update, 0, 0, 1},
        {"form fails to load", ConsentState::Required, true, 0, ConsentStep::Load, 1, 0, 1},
        {"form fails when shown", ConsentState::Required, true, 2, ConsentStep::Show, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adtest::AdFixtureOptions o;
        o.world.consent.state = c.state;
        o.world.consent.form_available = c.form_available;
        o.world.consent.dismissals = c.dismissals;
        o.world.consent.error_at = c.error_at;
        adtest::AdFixture f{o};
        f.start();
        content::make_object("UserConsent_Info").AddComponent<UserConsent_Info>();
        f.run(5.0);
        EXPECT_EQ(f.count(AdNetwork::First, "consent form load"), c.loads);
        EXPECT_EQ(f.count(AdNetwork::First, "consent form shown"), c.shown);
        EXPECT_EQ(f.log_count("The consent service failed."), static_cast<std::size_t>(c.error_lines));
    }
}

// The request tags no one as under age and names the debug geography for no test device.
TEST(UserConsent_Info, AsksWithTheDebugGeographyForNoDevice) {
    adtest::AdFixture f;
    f.start();
    content::make_object("UserConsent_Info").AddComponent<UserConsent_Info>();
    // Two frames are enough for the request to go out, and the exact count also rules out a second
    // one.
    f.frames(2);
    EXPECT_EQ(f.count(AdNetwork::First, "consent update (under age: no, test region: eea, test devices: 0)"),
              1);
}

} // namespace
