#pragma once

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// Runs body in a forked child and returns the child's wait status. The child never returns into the test
// runner: it ends with body's result as its exit code, or however body ends it.
template <class Body>
int run_in_child(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = -1;
    if (child > 0) {
        ::waitpid(child, &status, 0);
    }
    return status;
}

// Starts body in a forked child, lets it run for delay_us microseconds, kills it with SIGKILL and reaps it.
// True when the child was there to kill.
template <class Body>
bool kill_child_after(Body body, unsigned delay_us) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    if (child < 0) {
        return false;
    }
    ::usleep(delay_us);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return true;
}

} // namespace test_support
