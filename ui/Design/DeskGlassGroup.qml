import QtQuick
import Tarvik.Design

// Groups glass panels, as the HUD's controls row. The platform effect that renders neighbouring
// glass together has no counterpart on this desktop, so the content is shown as it is: placed at
// the group's origin and sized by it.
Item {
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
}
