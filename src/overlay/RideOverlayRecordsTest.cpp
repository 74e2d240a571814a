/*
 * Checks that a record view keeps its own length while the shared list grows, and that equality
 * goes by the rows read, not by the list behind them.
 */
#include "overlay/RideOverlayRecords.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

std::shared_ptr<std::vector<RideRecord>> seconds(int count, int watts)
{
    auto out = std::make_shared<std::vector<RideRecord>>();
    for (int i = 0; i < count; ++i) {
        RideRecord r;
        r.elapsed = i + 1;
        r.sample.powerWatts = watts;
        out->push_back(r);
    }
    return out;
}

TEST(RideOverlayRecords, ReadsOnlyTheRowsItWasTakenWith)
{
    const auto list = seconds(3, 200);
    const RideOverlayRecords taken(list, 2);
    // Growing the vector may move its storage, so the pointer check below shows that `rows` asks
    // the list for its data each time.
    list->push_back(list->back());
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken.rows().data(), list->data());
    // The list now has 4 rows, so 99 is cut to 4.
    EXPECT_EQ(RideOverlayRecords(list, 99).size(), list->size()) << "never past the list's end";
    EXPECT_EQ(RideOverlayRecords(list).size(), 4u);
    EXPECT_TRUE(RideOverlayRecords().empty());
    EXPECT_FALSE(RideOverlayRecords());
}

TEST(RideOverlayRecords, EqualWhenTheyReadTheSameRows)
{
    const auto list = seconds(3, 200);
    struct Case {
        const char* name;
        RideOverlayRecords a;
        RideOverlayRecords b;
        bool equal;
    };
    // The copies get past the shortcut for a shared list and make the comparison look at the rows;
    // no list and an empty one both read zero rows.
    const Case cases[] = {
        {"same list, same length", {list, 2}, {list, 2}, true},
        {"same list, a second more", {list, 2}, {list, 3}, false},
        {"an equal copy", {list, 3}, {seconds(3, 200)}, true},
        {"other readings", {list, 3}, {seconds(3, 210)}, false},
        {"none and an empty list", {}, {seconds(0, 200)}, true},
        {"none and rows", {}, {list}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
}

} // namespace
} // namespace tarvik
