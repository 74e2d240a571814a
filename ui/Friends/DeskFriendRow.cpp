/*
 * Turns a `FriendFace` into the row value that QML reads.
 */
#include "DeskFriendRow.h"

#include "social/friends/FriendFace.h"

namespace tarvik {

DeskFriendRow DeskFriendRow::of(const FriendFace& face)
{
    // Filled by position: keep the order of the member declarations, as two swapped strings would
    // still compile.
    return {QString::fromStdString(face.id), QString::fromStdString(face.name), QString::fromStdString(face.initials),
            QString::fromStdString(face.status), face.riding, QString::fromStdString(face.statusLine), face.sharesHistory};
}

} // namespace tarvik
