/*
 * Checks a carousel of four panels, both when it is moved by calls and when it is dragged. The
 * current panel changes at once, while the row takes several frames to ease into place, so only
 * the position checks need frames to run.
 */
#include "platform/carousel/ScrollSnap.h"

#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::carousel::ScrollSnap;

namespace {

class ScrollSnapTest : public ::testing::Test {
protected:
    TestProcess p;
    ScrollSnap* snap = nullptr;

    void SetUp() override {
        // Stays open until SetUp returns, by which time the content and the panels have been
        // filled in.
        BuildScope build;
        GameObject& root = GameObject::Create("Carousel");
        snap = &root.AddComponent<ScrollSnap>();
        GameObject& row = GameObject::Create("Row", &root);
        snap->content = &row.AddComponent<RectTransform>();
        for (int i = 0; i < 4; ++i) {
            GameObject& panel = GameObject::Create("Panel", &row);
            panel.AddComponent<Image>();
            snap->panels.emplace_back(panel);
        }
    }
    bool in_view(int i) const { return snap->panels[i]->GetComponent<Image>()->color == snap->inViewColor; }
};

TEST_F(ScrollSnapTest, MovesByOneWrapRoundAndMarkThePanelInView) {
    EXPECT_EQ(snap->CurrentPanel(), 0);
    EXPECT_TRUE(in_view(0));
    EXPECT_FALSE(in_view(1));
    // Five steps over four panels: 1, 2, 3, 0, 1.
    for (int i = 0; i < 5; ++i) {
        snap->NextPanel();
    }
    EXPECT_EQ(snap->CurrentPanel(), 1);
    EXPECT_TRUE(in_view(1));
    EXPECT_FALSE(in_view(0));
    snap->PreviousPanel();
    snap->PreviousPanel();
    EXPECT_EQ(snap->CurrentPanel(), 3);
    snap->loop = false;
    snap->NextPanel();
    EXPECT_EQ(snap->CurrentPanel(), 3);
    // There is no panel 9, and the carousel stays on 3, the last one.
    snap->GoToPanel(9);
    EXPECT_EQ(snap->CurrentPanel(), 3);
}

TEST_F(ScrollSnapTest, TheRowEasesToThePanelAndADragSnapsToTheNearest) {
    snap->NextPanel();
    p->step();
    EXPECT_FALSE(snap->Settled());
    p->run_frames(60);
    EXPECT_TRUE(snap->Settled());
    EXPECT_FLOAT_EQ(snap->content->anchoredPosition.x, -300.0f);
    // Panel 1 rests at -300, so this leads to -620, which is nearer to panel 2 at -600 than to
    // panel 3 at -900.
    snap->Drag(-320.0f); // most of the way to panel 2
    snap->Snap();
    EXPECT_EQ(snap->CurrentPanel(), 2);
    // Dragging past the end stops at the first panel, although stepping past it would wrap round.
    snap->Drag(5000.0f); // past the first panel
    snap->Snap();
    EXPECT_EQ(snap->CurrentPanel(), 0);
}

} // namespace
