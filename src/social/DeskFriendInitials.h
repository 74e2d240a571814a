#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// The letters of every letter avatar (friends, people in requests, event riders, club members
// and rides): the first character of each of the first two words, upper-cased whatever the
// locale. Words are split at any Unicode white space; a blank name gives the empty text.
std::string deskFriendInitials(std::string_view name);

} // namespace tarvik
