/*
 * Checks which objects and components the search functions return, and in what order. Where
 * activity matters, the inactive candidate is created first, so a search that ignored the active
 * state would give a different answer. The name test renames, destroys and copies objects and asks
 * again after the changes, to show that name lookup keeps up with them.
 */
#include "Probe.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(Lookup, FindsActiveObjectsOnlyInCreationOrder) {
    TestProcess p;
    // Older than `on` and alike in name, tag and component type, with the value telling the two
    // apart.
    auto& off = GameObject::Create("Car");
    off.set_tag("Player");
    off.AddComponent<Quiet>().value = 1;
    off.SetActive(false);
    auto& on = GameObject::Create("Car");
    on.set_tag("Player");
    on.AddComponent<Quiet>().value = 2;
    auto& also = GameObject::Create("Other");
    also.set_tag("Player");
    GameObject::CreateTemplate("Template").set_tag("Player");

    EXPECT_EQ(GameObject::Find("Car"), &on);
    EXPECT_EQ(GameObject::Find("Template"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &on);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&on, &also}));
    EXPECT_EQ(Object::FindObjectOfType<Quiet>()->value, 2);
    EXPECT_EQ(Object::FindObjectsOfType<Quiet>().size(), 1u);
    EXPECT_TRUE(on.CompareTag("Player"));
}

// The name index must give the same answer as a walk over every object in creation order.
TEST(Lookup, FindByNameFollowsRenamesDestroysAndCopies) {
    TestProcess p;
    auto& first = GameObject::Create("First");
    auto& second = GameObject::Create("Car");
    auto& third = GameObject::Create("Third");

    first.set_name("Car"); // older than `second`, so found before it
    EXPECT_EQ(GameObject::Find("Car"), &first);
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    third.set_name("Car"); // newer: after both
    first.set_name("Gone");
    EXPECT_EQ(GameObject::Find("Car"), &second);

    Object::DestroyImmediate(&second);
    EXPECT_EQ(GameObject::Find("Car"), &third);
    // Destroy waits for the end of the frame, so the object can still be renamed. Once it is gone,
    // it must not be found under the old name or the new one.
    Object::Destroy(&third);
    third.set_name("Renamed while dying");
    p->step();
    EXPECT_EQ(GameObject::Find("Car"), nullptr);
    EXPECT_EQ(GameObject::Find("Renamed while dying"), nullptr);

    // The template shares the name but is not found, so "Car" leads to the copy, and the copied
    // child is found by its own name.
    auto& original = GameObject::CreateTemplate("Car");
    GameObject::Create("Child", &original);
    GameObject& copy = Object::Instantiate(original);
    EXPECT_EQ(GameObject::Find("Car"), &copy);
    EXPECT_EQ(GameObject::Find("Child"), &copy.transform().GetChild(0)->gameObject());
    // Destroying the copy takes its child along, so the child's name must stop matching too.
    Object::DestroyImmediate(&copy);
    p->step();
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Gone"), &first);
}

TEST(Lookup, ComponentsInChildrenHonourIncludeInactive) {
    TestProcess p;
    auto& root = GameObject::Create("Root");
    // Created before `shown`, so it is the first match once inactive objects are included, giving
    // 1 instead of 2.
    auto& hidden = GameObject::Create("Hidden", &root);
    hidden.AddComponent<Quiet>().value = 1;
    hidden.SetActive(false);
    auto& shown = GameObject::Create("Shown", &root);
    auto& deep = GameObject::Create("Deep", &shown);
    deep.AddComponent<Quiet>().value = 2;

    // The match lies two levels down, so the search goes past direct children.
    EXPECT_EQ(root.GetComponentInChildren<Quiet>()->value, 2);
    EXPECT_EQ(root.GetComponentInChildren<Quiet>(true)->value, 1);
    EXPECT_EQ(root.GetComponentsInChildren<Quiet>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Quiet>(true).size(), 2u);
    // The upward search starts at the object itself, so deep finds its own Transform before those
    // of its parents.
    EXPECT_EQ(deep.GetComponentInParent<Transform>(), &deep.transform());
    EXPECT_EQ(deep.GetComponent<Quiet>()->GetComponentInParent<Quiet>()->value, 2);
    EXPECT_EQ(root.GetComponent<Quiet>(), nullptr);
}

} // namespace
} // namespace engine::testing
