/*
 * Checks what happens when listeners change or call their own list while it is being called.
 * Listeners record their runs in local variables, and the tests call the list twice, since some
 * changes show in the running call and others in the next one.
 */
#include "engine/core/ListenerList.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Three listeners a, b, c; during the first call b does something to the list, then the list is called again.
struct DuringCallCase {
    const char* what;
    Calls first_call;
    Calls second_call;
};

class ListenerListDuringCall : public ::testing::TestWithParam<DuringCallCase> {};

TEST_P(ListenerListDuringCall, ChangesTakeEffectAsDocumented) {
    ListenerList<> list;
    Calls calls;
    // Declared up front because b's lambda refers to all three ids, and c is added after b.
    ListenerList<>::Id a = 0;
    ListenerList<>::Id b = 0;
    ListenerList<>::Id c = 0;
    bool done = false;
    const std::string what = GetParam().what;
    a = list.add([&] { calls.push_back("a"); });
    b = list.add([&] {
        calls.push_back("b");
        if (done) {
            return;
        }
        // Set before acting, so that the nested call finds b passive instead of recursing without
        // end: a, b, then nested a, b, c, then the outer c.
        done = true;
        if (what == "remove self") {
            list.remove(b);
        } else if (what == "remove earlier") {
            list.remove(a);
        } else if (what == "remove later") {
            list.remove(c);
        } else if (what == "add") {
            list.add([&] { calls.push_back("d"); });
        } else if (what == "clear") {
            list.clear();
        } else if (what == "call again") {
            list.call(); // a nested call sees the same list and leaves it whole
        }
    });
    c = list.add([&] { calls.push_back("c"); });

    list.call();
    EXPECT_EQ(calls, GetParam().first_call);
    calls.clear();
    list.call();
    EXPECT_EQ(calls, GetParam().second_call);
}

// A removed listener that has not run yet is skipped in the same call, while an added one waits
// for the next call.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerListDuringCall,
    ::testing::Values(DuringCallCase{"remove self", {"a", "b", "c"}, {"a", "c"}},
                      DuringCallCase{"remove earlier", {"a", "b", "c"}, {"b", "c"}},
                      DuringCallCase{"remove later", {"a", "b"}, {"a", "b"}},
                      DuringCallCase{"add", {"a", "b", "c"}, {"a", "b", "c", "d"}},
                      DuringCallCase{"clear", {"a", "b"}, {}},
                      DuringCallCase{"call again", {"a", "b", "a", "b", "c", "c"}, {"a", "b", "c"}}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST(ListenerList, RemovedEntriesAreDroppedOnceNoCallRuns) {
    ListenerList<int> list;
    int sum = 0;
    ListenerList<int>::Id self = 0;
    // The listener uses its captures after removing itself, so the list must keep the function
    // alive until it returns. The second call finds no listener, and the sum stays 2.
    self = list.add([&](int v) {
        sum += v;
        list.remove(self);
        EXPECT_EQ(list.size(), 0u);
    });
    list.call(2);
    list.call(3);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(list.size(), 0u);
}

TEST(ListenerList, AListenerMayUseTheListFromAnotherThreadWhileItRuns) {
    ListenerList<> list;
    int joined = 0;
    // join waits inside the call, so a list that held a lock while running its listeners would
    // hang here. The first call adds a counter that does not run yet; the second runs it and adds
    // another that waits, so the count is 1.
    list.add([&] { std::thread([&] { list.add([&] { ++joined; }); }).join(); });
    list.call();
    list.call();
    EXPECT_EQ(joined, 1);
}

} // namespace
} // namespace engine
