/*
 * Checks two debugging aids of the ad hub: the controls that open the networks' own inspection
 * tools, and a component that keeps a panel inset from its anchors. The first test calls the
 * operations directly as well as looking at the buttons, so the release build is tested beyond the
 * controls being hidden. The second drives the inset purely by changing fields and letting frames
 * pass.
 */
#include "content/scenes/SceneKit.h"
#include "engine/ui/Button.h"
#include "mediation/debug/Adaptors_Inspector.h"
#include "mediation/debug/ChangingRect_DebugConsole.h"
#include "platform/ads/network1/Sdk.h"
#include "platform/ads/network2/Sdk.h"
#include "tests/mediation/support/AdFixture.h"

#include <gtest/gtest.h>

namespace {

// A debug build logs this line even when the inspector opened, so its presence does not mean that
// the opening failed.
const char* const kInspectorLine =
    "Error will be set if there was an issue and the inspector was not displayed";

// The search passes true to include inactive objects, since a release build keeps the controls
// hidden. Returns the first button of that name, or null, which callers must check.
engine::Button* control(adtest::AdFixture& f, std::string_view name) {
    for (engine::Button* button : f.hub_object().GetComponentsInChildren<engine::Button>(true)) {
        if (button->gameObject().name() == name) {
            return button;
        }
    }
    return nullptr;
}

// The hub's debug view holds the two controls; only a debug build shows them, and in a release build the
// operations do nothing even when called.
TEST(Adaptors_Inspector, OpensTheToolsOnlyInADebugBuild) {
    for (const auto build : {engine::BuildKind::Debug, engine::BuildKind::Release}) {
        const bool debug = build == engine::BuildKind::Debug;
        SCOPED_TRACE(debug ? "debug" : "release");
        adtest::AdFixtureOptions o;
        o.build = build;
        o.world.network2.init.delay = 5.0; // the second network reports its start at about 8 s
        adtest::AdFixture f{o};
        f.start();
        engine::Debug::set_logger_enabled(true); // read the tool's own line whatever the hub set
        engine::Button* inspector = control(f, "AdInspector");
        engine::Button* debugger = control(f, "MediationDebugger");
        ASSERT_NE(inspector, nullptr);
        ASSERT_NE(debugger, nullptr);
        EXPECT_EQ(inspector->gameObject().activeInHierarchy(), debug);

        auto& tools = *f.hub_object().GetComponentInChildren<Adaptors_Inspector>(true);
        tools.Admob_AdInspector();
        tools.Applovin_MediationDebugger();
        tools.Applovin_MediationDebugger(); // pressed twice: still one debugger
        f.run(1.0);
        EXPECT_EQ(platform::network1::Sdk::get().ad_inspector_openings(), debug ? 1 : 0);
        EXPECT_EQ(f.logged(kInspectorLine), debug);
        // The second network has not started yet after this one second, so both presses are only
        // remembered. Once it has started, they result in one opening in a debug build.
        EXPECT_EQ(platform::network2::Sdk::get().mediation_debugger_openings(), 0);
        f.run(10.0);
        ASSERT_TRUE(platform::network2::Sdk::get().initialized());
        EXPECT_EQ(platform::network2::Sdk::get().mediation_debugger_openings(), debug ? 1 : 0);
    }
}

TEST(ChangingRect_DebugConsole, KeepsThePanelInsetFromItsAnchors) {
    adtest::AdFixture f;
    f.start();
    engine::GameObject& object = content::make_object("console");
    auto& panel = object.AddComponent<engine::RectTransform>();
    panel.anchorMin = {0.0f, 0.0f};
    panel.anchorMax = {1.0f, 1.0f};
    auto& inset = object.AddComponent<ChangingRect_DebugConsole>();
    inset._rectTransform = &panel;
    f.frames(2);
    EXPECT_EQ(panel.offsetMin(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(panel.offsetMax(), (engine::Vector2{0.0f, 0.0f}));

    inset._left = 10.0f;
    inset._top = 20.0f;
    inset._right = 30.0f;
    inset._bottom = 40.0f;
    f.frames(1);
    // offsetMin is (left, bottom) and offsetMax is (-right, -top), because the upper corner is
    // measured from the upper right anchor and an inset moves it inwards. Left 10, top 20, right
    // 30 and bottom 40 give (10, 40) and (-30, -20).
    EXPECT_EQ(panel.offsetMin(), (engine::Vector2{10.0f, 40.0f}));
    EXPECT_EQ(panel.offsetMax(), (engine::Vector2{-30.0f, -20.0f}));
}

} // namespace
