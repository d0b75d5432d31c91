/*
 * Checks when a click on a button goes through, what it then runs, and how UIFinder looks buttons
 * up. A click reaches two kinds of receiver, operations bound by name to a component and listeners
 * given as code, and they part ways when an object is copied: bindings follow into the copy, code
 * listeners do not. Tests that share the Menu hierarchy create it after the process, so its
 * objects belong to that process.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFinder.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::GameObject;

// The target of bound operations: counts what reaches it.
class Probe : public engine::Component {
public:
    int hits = 0;
    int added = 0;
    void Hit() { ++hits; }
    void Add(int amount) { added += amount; }
    // Ties the strings given to Bind to members. Hit takes nothing, while Add needs an int that
    // the binding has to supply.
    static const engine::Operations<Probe> operations;
};
const engine::Operations<Probe> Probe::operations{
    {"Hit", &Probe::Hit},
    {"Add", &Probe::Add},
};

// Canvas root (with a canvas group) > Panel > Play (the button), and a separate probe object.
struct Menu {
    // Members are initialised in the order they are declared and later ones use earlier ones, so
    // root must stay ahead of group and panel, and play ahead of button. Menu holds references
    // only and destroys nothing.
    GameObject& root = GameObject::Create("Canvas");
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    GameObject& panel = GameObject::Create("Panel", &root);
    GameObject& play = GameObject::Create("Play", &panel);
    Button& button = play.AddComponent<Button>();
    GameObject& probe_object = GameObject::Create("Probe");
    Probe& probe = probe_object.AddComponent<Probe>();
};

struct GateCase {
    const char* name;
    // Six switches to set, then the expected outcome of the click.
    bool interactable, enabled, panel_active, group_enabled, group_interactable, group_blocks, runs;
};

TEST(Button, ClickRunsOnlyWhenTheButtonCanBeUsed) {
    // The first row has everything on. Each of the next five turns off exactly one switch, so a
    // failure names a single condition. The last row turns off the group together with both its
    // flags and still expects the click to run.
    const GateCase cases[] = {
        {"usable", true, true, true, true, true, true, true},
        {"not interactable", false, true, true, true, true, true, false},
        {"component disabled", true, false, true, true, true, true, false},
        {"parent inactive", true, true, false, true, true, true, false},
        {"group not interactable", true, true, true, true, false, true, false},
        {"group lets taps through", true, true, true, true, true, false, false},
        {"disabled group has no say", true, true, true, false, false, false, true},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestProcess p;
        Menu m;
        m.button.onClick.Bind(m.probe, "Hit");
        int listened = 0;
        m.button.onClick.AddListener([&listened] { ++listened; });
        m.button.interactable = c.interactable;
        m.button.set_enabled(c.enabled);
        m.panel.SetActive(c.panel_active);
        m.group.set_enabled(c.group_enabled);
        m.group.interactable = c.group_interactable;
        m.group.blocksRaycasts = c.group_blocks;

        EXPECT_EQ(m.button.Click(), c.runs);
        EXPECT_EQ(m.probe.hits, c.runs ? 1 : 0);
        EXPECT_EQ(listened, c.runs ? 1 : 0);
        // Narrower than Click: the enabled state, the active state and blocksRaycasts play no
        // part. In the "component disabled" row this is true && (false || true), so IsInteractable
        // is true although Click returned false.
        EXPECT_EQ(m.button.IsInteractable(), c.interactable && (!c.group_enabled || c.group_interactable));
    }
}

TEST(Button, BoundOperationsTakeTheirArgumentAndSkipDestroyedTargets) {
    engine::TestProcess p;
    Menu m;
    GameObject& other_object = GameObject::Create("Other");
    Probe& other = other_object.AddComponent<Probe>();
    // The argument is kept with the binding and passed on every click, so added goes to 5 and then
    // to 10.
    m.button.onClick.Bind(m.probe, "Add", engine::OpArg{5});
    m.button.onClick.Bind(other, "Hit");
    int owned_calls = 0;
    int free_calls = 0;
    // The first listener is tied to other and must fall silent with it; the second has no owner
    // and goes on.
    m.button.onClick.AddListener(other, [&owned_calls] { ++owned_calls; });
    m.button.onClick.AddListener([&free_calls] { ++free_calls; });

    ASSERT_TRUE(m.button.Click());
    EXPECT_EQ(m.probe.added, 5);
    EXPECT_EQ(other.hits, 1);

    engine::Object::Destroy(other_object);
    // Lets the destruction go through before the next click. After this, other is not read again;
    // owned_calls lives in the test and can still be checked.
    p->step();
    ASSERT_TRUE(m.button.Click());
    EXPECT_EQ(m.probe.added, 10);
    EXPECT_EQ(owned_calls, 1);
    EXPECT_EQ(free_calls, 2);
}

TEST(Button, ListenersChangedDuringAClickTakeEffectFromTheNextClick) {
    engine::TestProcess p;
    Menu m;
    std::vector<std::string> order;
    // Declared ahead of the first listener, which captures it by reference. The real id is known
    // only once the second listener has been added below.
    engine::Event<>::Id second = 0;
    m.button.onClick.AddListener([&] {
        order.push_back("first");
        m.button.onClick.RemoveListener(second);
        m.button.onClick.AddListener([&order] { order.push_back("added"); });
    });
    second = m.button.onClick.AddListener([&order] { order.push_back("second"); });

    m.button.Click();
    // The two changes differ in timing: the removed listener is already skipped in this click,
    // while the added one has to wait for the next.
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    m.button.Click();
    // The first listener runs again and adds one more "added", which this click does not run
    // either. Removing the same id a second time must do no harm.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Button, CopiesRemapBindingsIntoTheCopyAndDropCodeListeners) {
    engine::TestProcess p;
    GameObject& dialog = GameObject::Create("Dialog");
    Probe& probe = dialog.AddComponent<Probe>();
    GameObject& close = GameObject::Create("Close", &dialog);
    Button& button = close.AddComponent<Button>();
    button.onClick.Bind(probe, "Hit");
    int listened = 0;
    button.onClick.AddListener([&listened] { ++listened; });

    GameObject& copy = engine::Object::Instantiate(dialog);
    // Close is the only child of the dialog, so child 0 of the copy is its counterpart.
    Button* copied = copy.transform().GetChild(0)->gameObject().GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->Click());
    // The probe sits inside the copied tree, so the copy's binding must point at the copied probe
    // and leave the original at 0.
    EXPECT_EQ(probe.hits, 0);
    EXPECT_EQ(copy.GetComponent<Probe>()->hits, 1);
    EXPECT_EQ(listened, 0);
}

TEST(UIFinder, FindsButtonsByNameOrPathAmongActiveObjects) {
    engine::TestProcess p;
    Menu m;
    EXPECT_EQ(engine::UIFinder::FindButton("Play"), &m.button);
    EXPECT_EQ(engine::UIFinder::FindButton("Canvas/Panel/Play"), &m.button);
    // A path has to name each level; this one leaves out Panel.
    EXPECT_EQ(engine::UIFinder::FindButton("Canvas/Play"), nullptr);
    EXPECT_EQ(engine::UIFinder::FindButton("Panel"), nullptr); // an object without a button
    m.root.SetActive(false);
    // Only the root was switched off. An inactive ancestor is enough to hide the button from the
    // finder.
    EXPECT_EQ(engine::UIFinder::FindButton("Canvas/Panel/Play"), nullptr);
}

} // namespace
