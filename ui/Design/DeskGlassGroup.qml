import QtQuick
import Tarvik.Design

// Groups glass panels. The platform effect that renders neighbouring glass together has no
// counterpart here, so the content is shown as it is.
Item {
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
}
