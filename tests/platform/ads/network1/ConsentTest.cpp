/*
 * Runs the consent flow against a simulated service and checks that the form keeps coming back
 * until consent is no longer required, then checks that the debug tools record their openings.
 * ConsentFlow advances only through the service's callbacks and notes each step in a list. The
 * parameterised test copies a case into the world, lets simulated time pass and compares the
 * steps, the number of openings and the final state.
 */
#include "../AdFixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using network1::ConsentDialog;
using network1::ConsentState;
using network1::SdkError;

// The flow a caller runs: update, load the form when one is available, show it while consent is required,
// and after each dismissal load again. Any error ends it.
struct ConsentFlow {
    explicit ConsentFlow(network1::ConsentService& service) : service(service) {}

    void start() {
        service.request_update({false, {network1::TestRegion::Eea, {}}},
                               [this](const std::optional<SdkError>& e) {
                                   // A successful update with no form available ends the flow
                                   // without adding a step.
                                   if (e) {
                                       steps.push_back("error");
                                   } else if (service.form_available()) {
                                       load();
                                   }
                               });
    }
    void load() {
        service.load_form(
            [this](const std::shared_ptr<ConsentDialog>& form, const std::optional<SdkError>& e) {
                if (e) {
                    steps.push_back("error");
                    return;
                }
                steps.push_back("loaded");
                // The state is read again after each load, and this is what ends the loop. After
                // the dismissal that gives consent the form is loaded once more but not shown, so
                // a successful run ends in "loaded".
                if (service.state() == ConsentState::Required) {
                    // This e is the result of showing and hides the load's e, which is known to be
                    // empty here.
                    form->show([this](const std::optional<SdkError>& e) {
                        steps.push_back(e ? "error" : "dismissed");
                        if (!e) {
                            load();
                        }
                    });
                }
            });
    }

    // Held by reference, and the callbacks capture this: the service must outlive the flow, and
    // the flow must outlive any callback still pending.
    network1::ConsentService& service;
    std::vector<std::string> steps;
};

struct ConsentCase {
    const char* name;
    ConsentState state;
    // Dismissals that leave consent required before the one that gives it. With 2 the form opens
    // three times and is loaded four times.
    int dismissals;
    // The step that reports an error; an error at the update leaves the state Undetermined, while
    // one at the load or the show leaves it Required.
    ConsentStep error_at;
    std::vector<std::string> steps;
    // Counts a show that ends in an error too: show_error expects 1.
    int openings;
    ConsentState final_state;
};

// A network1 class has the same name. It is written with its namespace above, as a using
// declaration for it would clash with this one.
class ConsentService : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentService, ShowsTheFormWhileConsentIsRequired) {
    const ConsentCase& c = GetParam();
    AdWorld world;
    world.consent.state = c.state;
    world.consent.dismissals = c.dismissals;
    world.consent.error_at = c.error_at;
    AdFixture f(world);
    // Whatever state the world holds, the service does not report it until an update has
    // succeeded.
    EXPECT_EQ(f.platform().network1().consent().state(), ConsentState::Undetermined);
    ConsentFlow flow(f.platform().network1().consent());
    flow.start();
    // Has to cover the longest case, with its update, four loads and three dismissals, or the
    // steps would be cut short.
    f.run(5.0);
    EXPECT_EQ(flow.steps, c.steps);
    EXPECT_EQ(f.platform().network1().consent().form_openings(), c.openings);
    EXPECT_EQ(f.platform().network1().consent().state(), c.final_state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentService,
    ::testing::Values(
        ConsentCase{"not_required",
                    ConsentState::NotRequired,
                    0,
                    ConsentStep::None,
                    {"loaded"},
                    0,
                    ConsentState::NotRequired},
        ConsentCase{
            "obtained", ConsentState::Obtained, 0, ConsentStep::None, {"loaded"}, 0, ConsentState::Obtained},
        ConsentCase{"required_then_given",
                    ConsentState::Required,
                    0,
                    ConsentStep::None,
                    {"loaded", "dismissed", "loaded"},
                    1,
                    ConsentState::Obtained},
        ConsentCase{"dismissed_while_required",
                    ConsentState::Required,
                    2,
                    ConsentStep::None,
                    {"loaded", "dismissed", "loaded", "dismissed", "loaded", "dismissed", "loaded"},
                    3,
                    ConsentState::Obtained},
        ConsentCase{"update_error",
                    ConsentState::Required,
                    0,
                    ConsentStep::Update,
                    {"error"},
                    0,
                    ConsentState::Undetermined},
        ConsentCase{
            "load_error", ConsentState::Required, 0, ConsentStep::Load, {"error"}, 0, ConsentState::Required},
        ConsentCase{"show_error",
                    ConsentState::Required,
                    0,
                    ConsentStep::Show,
                    {"loaded", "error"},
                    1,
                    ConsentState::Required}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugTools, InspectorAndDebuggerRecordTheirOpenings) {
    AdFixture f;
    int closed = 0;
    // Adds one only when the inspector closes without an error, so the count checks both the call
    // and its result.
    f.platform().network1().open_ad_inspector(
        [&closed](const std::optional<SdkError>& e) { closed += e ? 0 : 1; });
    f.platform().network2().open_mediation_debugger();
    f.frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(f.platform().network1().ad_inspector_openings(), 1);
    EXPECT_EQ(f.platform().network2().mediation_debugger_openings(), 1);
    EXPECT_EQ(f.platform().journal().count(AdNetwork::First, "ad inspector opened"), 1u);
    EXPECT_EQ(f.platform().journal().count(AdNetwork::Second, "mediation debugger opened"), 1u);
}

} // namespace
} // namespace platform::testing
