#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// Invite codes of friends (and clubs): typed, shown and shared forms, and what redeeming one did.
namespace FriendInvite {

// Upper case (full Unicode mapping, so "ß" gives "SS"), then only the ASCII letters and digits.
std::string normalize(std::string_view text);
// The form shown while typing: normalized, at most 8 characters, "-" after the fourth once five
// or more are there ("ABCD-EFGH").
std::string typing(std::string_view text);
// The form a code is shown in: "ABCD-2345" for a code of 8 characters, any other unchanged.
std::string shown(std::string_view code);
// "Add me as a friend on tarvik with my code ABCD-2345"; a code not of 8 characters unchanged.
std::string shareText(std::string_view code);

// The result of redeeming another rider's code.
struct Outcome {
    enum class Kind { sent, friends, failed };
    Kind kind = Kind::failed;
    std::string text; // the other rider's name, or why the code was not accepted

    static Outcome sent(std::string name) { return {Kind::sent, std::move(name)}; }
    static Outcome friends(std::string name) { return {Kind::friends, std::move(name)}; }
    static Outcome failed(std::string why) { return {Kind::failed, std::move(why)}; }
    bool operator==(const Outcome&) const = default;
};

} // namespace FriendInvite

} // namespace tarvik
