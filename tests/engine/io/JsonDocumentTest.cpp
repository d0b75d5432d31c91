/*
 * Tests how JsonDocument reports bad input: parsing, loading and reading do not throw here but
 * record a fault in the document, which is fetched at the end through result(). A read that fails
 * leaves its target variable as it was, so the tests give each target a recognisable starting
 * value. The expected messages are compared whole, from the document name and the pointer to the
 * value found.
 */
#include "engine/io/JsonDocument.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// result(0) carries the 0 if the document has no fault and the error otherwise, so an empty string
// here means that everything was read.
std::string first_fault(const JsonDocument& doc) {
    const Result<int> result = doc.result(0);
    return result ? "" : result.error()->what;
}

// Whole numbers are read in their own signedness: nothing wraps into range on the way to the field.
TEST(JsonDocument, WholeNumbersNeverWrapIntoRange) {
    struct Case {
        const char* text;
        const char* fault; // empty: read
    };
    // Cut to 32 bits, 18446744073709551615 would become -1 and -4294967295 would become 1, both
    // inside [-5, 20]. 1.0 is refused for being written as a fraction.
    const Case cases[] = {
        {R"({"n": 12})", ""},
        {R"({"n": 3000000000})", "t.json: /n: expected a whole number in [-5, 20], got 3000000000"},
        {R"({"n": 18446744073709551615})",
         "t.json: /n: expected a whole number in [-5, 20], got 18446744073709551615"},
        {R"({"n": -4294967295})", "t.json: /n: expected a whole number in [-5, 20], got -4294967295"},
        {R"({"n": 1.0})", "t.json: /n: expected a whole number in [-5, 20], got 1.0"},
        {R"({"n": -6})", "t.json: /n: expected a whole number in [-5, 20], got -6"},
    };
    for (const auto& [text, fault] : cases) {
        const JsonDocument doc = JsonDocument::parse(text, "t.json");
        // 7 lies in the range but in none of the texts, so it can only remain if the read left n
        // alone.
        int n = 7;
        doc.root().read("n", n, JsonRange<int>::between(-5, 20));
        EXPECT_EQ(first_fault(doc), fault) << text;
        EXPECT_EQ(n, std::string(fault).empty() ? 12 : 7) << text;
    }
    const JsonDocument negative = JsonDocument::parse(R"({"seed": -1})", "t.json");
    std::uint64_t seed = 3;
    negative.root().read("seed", seed);
    EXPECT_EQ(seed, 3u);
    EXPECT_EQ(first_fault(negative), "t.json: /seed: expected a whole number, got -1");
}

// The first fault is the one reported, with the pointer escaped as JSON pointers are; later reads change
// nothing, and the nodes outlive a move of their document.
TEST(JsonDocument, KeepsTheFirstFaultWithItsPointer) {
    JsonDocument parsed = JsonDocument::parse(R"({"a/b": {"c~d": [1, "two", "three"]}, "z": 5})", "t.json");
    const JsonDocument doc = std::move(parsed);
    const JsonNode list = doc.root().required("a/b").required("c~d");
    std::vector<double> numbers;
    // "two" sets the fault and "three" is a second one that goes unreported; both leave value at
    // 0. The later read of z still delivers 5.
    for (const JsonNode& item : list.elements()) {
        double value = 0;
        item.get(value);
        numbers.push_back(value);
    }
    double z = 0;
    doc.root().read("z", z);
    EXPECT_EQ(first_fault(doc), R"(t.json: /a~1b/c~0d/1: expected a number, got "two")");
    EXPECT_EQ(numbers, (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(z, 5);
}

TEST(JsonDocument, NamesWhatIsMissingOrUnreadable) {
    const JsonDocument missing = JsonDocument::parse(R"({"cars": {}})", "t.json");
    // A missing member still yields a node, so the chain can go on to elements() without a check
    // in between.
    missing.root().required("cars").required("list").elements();
    EXPECT_EQ(first_fault(missing), "t.json: /cars/list: missing");

    // The quoted value is cut to 40 characters, the three dots included.
    const JsonDocument long_value =
        JsonDocument::parse(R"({"s": [1111111111, 2222222222, 3333333333, 4444444444]})", "t.json");
    std::string s;
    long_value.root().read("s", s);
    EXPECT_EQ(first_fault(long_value),
              "t.json: /s: expected a string, got [1111111111,2222222222,3333333333,444...");

    // Bytes are counted from one: the closing brace, where "true" breaks off, is the tenth.
    const JsonDocument broken = JsonDocument::parse("{\"a\": tru}", "t.json");
    EXPECT_EQ(first_fault(broken), R"(t.json: not valid JSON at byte 10 (near ""a": tru}"))");
    bool a = true;
    broken.root().read("a", a);
    EXPECT_TRUE(a);

    EXPECT_EQ(first_fault(JsonDocument::load("/no/such/dir/x.json")), "/no/such/dir/x.json: cannot be read");
}

} // namespace
} // namespace engine
