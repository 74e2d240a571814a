import QtQuick
import Tarvik.Design

// The brand mark (or one of its pieces: "arc", "leaf", "body"), filling its frame at 128 : 142,
// centred, in `color`.
TarvikBrandItem {
    property color color: Desk.ink
    form: "mark"
    size: height > 0 ? height : 142
    accent: color
    Accessible.role: Accessible.Graphic
    Accessible.name: "tarvik"
}
