/*
 * Compares the output of unifiedDiff with exact text, first over a table of small pairs run as
 * parameterised cases, then over one large pair that differs in each line. The table holds only
 * the hunks, and the test body puts the fixed head in front of them. An empty hunks field
 * therefore expects an empty result, without even the head.
 */
#include "testing/UnifiedDiff.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvik::testing {
namespace {

struct DiffCase {
    const char* name;
    std::string expected;
    std::string actual;
    std::string hunks; // the diff after its ---/+++ head; "" for no diff at all
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as a dump of the struct's bytes.
void PrintTo(const DiffCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnifiedDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiffCases, PrintsTheHunksDiffPrints)
{
    const DiffCase& c = GetParam();
    const std::string head = "--- expected.json\n+++ actual.json\n";
    EXPECT_EQ(unifiedDiff(c.expected, c.actual, "expected.json", "actual.json"), c.hunks.empty() ? "" : head + c.hunks);
}

const std::string nine = "1\n2\n3\n4\n5\n6\n7\n8\n9\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, UnifiedDiffCases,
    ::testing::Values(
        DiffCase {"Equal", nine, nine, ""},
        DiffCase {"BothEmpty", "", "", ""},
        DiffCase {"FromEmpty", "", "a\nb\n", "@@ -0,0 +1,2 @@\n+a\n+b\n"},
        DiffCase {"ToEmpty", "a\n", "", "@@ -1 +0,0 @@\n-a\n"},
        DiffCase {"OneLineChanged", nine, "1\n2\n3\n4\nfive\n6\n7\n8\n9\n",
                  "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"},
        DiffCase {"AddedAtStart", "1\n2\n3\n4\n5\n", "0\n1\n2\n3\n4\n5\n", "@@ -1,3 +1,4 @@\n+0\n 1\n 2\n 3\n"},
        DiffCase {"RemovedAtStart", "1\n2\n3\n4\n5\n", "2\n3\n4\n5\n", "@@ -1,4 +1,3 @@\n-1\n 2\n 3\n 4\n"},
        DiffCase {"AddedInTheMiddle", "1\n2\n3\n4\n5\n6\n", "1\n2\n3\nx\n4\n5\n6\n",
                  "@@ -1,6 +1,7 @@\n 1\n 2\n 3\n+x\n 4\n 5\n 6\n"},
        DiffCase {"RemovedInTheMiddle", nine, "1\n2\n3\n4\n6\n7\n8\n9\n",
                  "@@ -2,7 +2,6 @@\n 2\n 3\n 4\n-5\n 6\n 7\n 8\n"},
        DiffCase {"AddedAtEnd", "1\n2\n3\n4\n", "1\n2\n3\n4\n5\n6\n", "@@ -2,3 +2,5 @@\n 2\n 3\n 4\n+5\n+6\n"},
        DiffCase {"RemovedAtEnd", "1\n2\n3\n4\n5\n", "1\n2\n3\n4\n", "@@ -2,4 +2,3 @@\n 2\n 3\n 4\n-5\n"},
        DiffCase {"ChangesCloseTogetherShareAHunk", nine, "1\ntwo\n3\n4\n5\n6\nseven\n8\n9\n",
                  "@@ -1,9 +1,9 @@\n 1\n-2\n+two\n 3\n 4\n 5\n 6\n-7\n+seven\n 8\n 9\n"},
        DiffCase {"ChangesFarApartGetAHunkEach", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
                  "one\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\ntwelve\n",
                  "@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n@@ -9,4 +9,4 @@\n 9\n 10\n 11\n-12\n+twelve\n"},
        DiffCase {"LostFinalNewline", "a\nb\n", "a\nb", "@@ -1,2 +1,2 @@\n a\n-b\n+b\n\\ No newline at end of file\n"}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

TEST(UnifiedDiff, AChangeEverywhereInALargeTextIsShownRemovedAndAddedWhole)
{
    std::string expected;
    std::string actual;
    for (int i = 0; i < 3000; ++i) {
        expected += "e" + std::to_string(i) + "\n";
        actual += "a" + std::to_string(i) + "\n";
    }
    const std::string diff = unifiedDiff(expected, actual, "e", "a");
    // A search from position 0 backwards can match only at the start, so this is a prefix check.
    EXPECT_EQ(diff.rfind("--- e\n+++ a\n@@ -1,3000 +1,3000 @@\n-e0\n-e1\n", 0), 0u);
    EXPECT_NE(diff.find("-e2999\n+a0\n"), std::string::npos);
    // The last added line is 7 characters long, so this distance shows that nothing follows it.
    EXPECT_EQ(diff.size() - diff.rfind("+a2999\n"), 7u);
}

} // namespace
} // namespace tarvik::testing
