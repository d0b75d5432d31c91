/*
 * Tests LogSink, which stores lines with their level, can be searched, and can copy each stored
 * line to a stream. Switching it off affects both the store and the echo. The last test shares one
 * sink between threads and uses numbered lines to prove that none is lost or reordered within its
 * writer.
 */
#include "engine/log/LogSink.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using engine::LogLevel;
using engine::LogLine;
using engine::LogSink;

namespace {

// Writer w's line i, as "w:i" (built by appending: GCC 12 warns falsely on "literal" + string at -O3).
std::string numbered_line(int w, int i) {
    std::string text = std::to_string(w);
    text += ':';
    text += std::to_string(i);
    return text;
}

} // namespace

TEST(LogSink, KeepsLinesInOrderAndDropsThemWhileDisabled) {
    LogSink log;
    log.write(LogLevel::Info, "first");
    log.write(LogLevel::Warning, "second line");
    // Lines written while disabled are discarded, not held back: enabling the sink again does not
    // bring them up.
    log.set_enabled(false);
    log.write(LogLevel::Error, "dropped");
    EXPECT_FALSE(log.enabled());
    log.set_enabled(true);
    log.write(LogLevel::Error, "third line");

    const std::vector<LogLine> expected{
        {LogLevel::Info, "first"}, {LogLevel::Warning, "second line"}, {LogLevel::Error, "third line"}};
    EXPECT_EQ(log.lines(), expected);
    // The search matches parts of a line: "cond" is found inside "second line", and " line" occurs
    // in two of the three.
    EXPECT_TRUE(log.contains("cond"));
    EXPECT_FALSE(log.contains("dropped"));
    EXPECT_EQ(log.count(" line"), 2u);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogSink, EchoPrefixesWarningsAndErrors) {
    LogSink log;
    std::ostringstream out;
    log.set_echo(&out);
    log.write(LogLevel::Info, "plain");
    log.write(LogLevel::Warning, "careful");
    log.write(LogLevel::Error, "broken");
    log.set_enabled(false);
    log.write(LogLevel::Error, "while off");
    log.set_enabled(true);
    // A null stream ends the echo.
    log.set_echo(nullptr);
    log.write(LogLevel::Info, "not echoed");
    EXPECT_EQ(out.str(), "plain\n[warning] careful\n[error] broken\n");
}

TEST(LogSink, ConcurrentWritersLoseNoLine) {
    constexpr int writers = 4;
    constexpr int per_writer = 2000;
    LogSink log;
    std::vector<std::thread> threads;
    threads.reserve(writers);
    for (int w = 0; w < writers; ++w) {
        // w is captured by value because the loop changes it while the threads run; the sink is
        // shared by reference.
        threads.emplace_back([&log, w] {
            for (int i = 0; i < per_writer; ++i) {
                log.write(LogLevel::Info, numbered_line(w, i));
            }
        });
    }
    // The lines are examined after the last writer has finished, or the counts could fall short.
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::vector<int> next(writers, 0);
    for (const LogLine& line : log.lines()) {
        // Reading one digit as the writer's number holds for up to ten writers.
        const int w = line.text[0] - '0';
        // Writers may interleave freely, but each one's lines must rise by one: after "2:4", the
        // next line starting with 2 must be "2:5".
        ASSERT_EQ(line.text, numbered_line(w, next[w])) << "out of order";
        ++next[w];
    }
    EXPECT_EQ(next, std::vector<int>(writers, per_writer));
}
