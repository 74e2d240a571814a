/*
 * Builds a chip's text and its short list of friends from the same friend list. Both methods use
 * one test for who is riding, so the number in the text and the front of the list agree. A name
 * appears in the text only when exactly one friend rides.
 */
#include "library/desk/DeskFriendsChip.h"

#include "foundation/StringTable.h"

namespace tarvik {

namespace {

bool ridingNow(const Friend& f)
{
    return f.status == Friend::Status::riding || f.status == Friend::Status::paused;
}

std::string firstName(const std::string& name)
{
    // Only spaces split a name: " Ana Maria" starts at 1, ends at 4 and gives "Ana". An empty or
    // all-space name comes back unchanged.
    std::size_t start = name.find_first_not_of(' ');
    if (start == std::string::npos)
        return name;
    const std::size_t end = name.find(' ', start);
    return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

std::string DeskFriendsChip::title(const std::vector<Friend>& friends)
{
    std::vector<const Friend*> riding;
    for (const Friend& f : friends) {
        if (ridingNow(f))
            riding.push_back(&f);
    }
    if (riding.empty())
        return localizedText("Friends");
    if (riding.size() == 1)
        return localizedTextWithComment("%@'s riding", "Top bar: one friend is riding now", firstName(riding.front()->name));
    return localizedTextWithComment("%lld riding", "Top bar: this many friends are riding now",
                                    static_cast<long long>(riding.size()));
}

std::vector<Friend> DeskFriendsChip::faces(const std::vector<Friend>& friends)
{
    std::vector<Friend> list;
    for (const Friend& f : friends) {
        if (ridingNow(f))
            list.push_back(f);
    }
    for (const Friend& f : friends) {
        if (!ridingNow(f))
            list.push_back(f);
    }
    // The cut comes after both passes, so a friend who is not riding gets a place only when fewer
    // than three are.
    if (list.size() > 3)
        list.resize(3);
    return list;
}

} // namespace tarvik
