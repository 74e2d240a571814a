/*
 * Builds the face shown for three kinds of rider. All go through one helper for ID, name and
 * initials, and only a friend's face gets status, ride and history on top.
 */
#include "social/friends/FriendFace.h"

#include "social/DeskFriendInitials.h"
#include "social/friends/FriendStatusLine.h"

namespace tarvik {

namespace {

FriendFace person(const std::string& id, const std::string& name)
{
    FriendFace face;
    face.id = id;
    face.name = name;
    face.initials = deskFriendInitials(name);
    return face;
}

} // namespace

FriendFace FriendFace::of(const Friend& f, Date now)
{
    FriendFace face = person(f.id, f.name);
    face.status = std::string(toString(f.status));
    face.riding = f.isRiding();
    // A friend without a status line gets an empty one here.
    face.statusLine = FriendStatusLine::text(f, now).value_or(std::string());
    face.sharesHistory = f.sharesHistory;
    return face;
}

FriendFace FriendFace::of(const FriendPerson& p)
{
    return person(p.id, p.name);
}

FriendFace FriendFace::of(const FriendSuggestion& s)
{
    return person(s.id, s.name);
}

} // namespace tarvik
