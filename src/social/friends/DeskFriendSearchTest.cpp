/*
 * Runs the search on small hand-made lists and compares the resulting IDs. The helpers fill in
 * just the ID and name, which is all that the search reads, and flatten both result lists into one
 * so that a single comparison checks content, order and group.
 */
#include "social/friends/DeskFriendSearch.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

Friend friendNamed(std::string id, std::string name)
{
    Friend f;
    f.id = std::move(id);
    f.name = std::move(name);
    return f;
}

FriendSuggestion metNamed(std::string id, std::string name)
{
    FriendSuggestion s;
    s.id = std::move(id);
    s.name = std::move(name);
    return s;
}

// Friends come first, and the "met:" prefix tells a rider met from a friend with the same ID.
std::vector<std::string> ids(const DeskFriendSearch& found)
{
    std::vector<std::string> out;
    for (const Friend& f : found.friends)
        out.push_back(f.id);
    for (const FriendSuggestion& s : found.suggestions)
        out.push_back("met:" + s.id);
    return out;
}

TEST(DeskFriendSearch, FoldsCaseAndAccentsBothWaysAndKeepsOrder)
{
    const std::vector<Friend> friends {friendNamed("1", "Renée Dupont"), friendNamed("2", "RENEE Blanc"),
                                       friendNamed("3", "Ana Lopez")};
    const std::vector<FriendSuggestion> met {metNamed("4", "renee smith"), metNamed("5", "Zoë")};
    struct Case {
        const char* query;
        std::vector<std::string> expected;
    };
    // The blank query finds the names with a space in them: "Zoë" has none, so "met:5" is missing
    // there.
    const Case cases[] = {
        {"renee", {"1", "2", "met:4"}},
        {"RENÉE", {"1", "2", "met:4"}},
        {"zoe", {"met:5"}},
        {" ", {"1", "2", "3", "met:4"}},
        {"nobody", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(DeskFriendSearch::run(c.query, friends, met, {"1", "2", "3"})), c.expected) << c.query;
}

TEST(DeskFriendSearch, ARiderMetWhoIsAFriendShowsOnlyAmongTheFriends)
{
    const std::vector<Friend> friends {friendNamed("1", "Ana Lopez")};
    // Both names match "ana", so only the ID check can keep the first one out.
    const std::vector<FriendSuggestion> met {metNamed("1", "Ana Lopez"), metNamed("2", "Ana Maria")};
    EXPECT_EQ(ids(DeskFriendSearch::run("ana", friends, met, {"1"})), (std::vector<std::string> {"1", "met:2"}));
}

} // namespace
} // namespace tarvik
