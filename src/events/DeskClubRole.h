#pragma once

namespace tarvik {

// A rider's standing in a club: what the club pages offer them. `DeskClub::Role` names it too.
enum class DeskClubRole { owner, admin, member };

} // namespace tarvik
