import QtQuick
import Tarvik.Design

// A member's role in a club as a quiet badge: "Owner", "Admin" or "Member".
DeskBadge {
    objectName: "memberRole"
    tint: Desk.ink2
}
