import QtQuick
import QtQuick.Controls
import Tarvik.Design

// The kit's busy spinner. The stock one draws in the light palette's ink whatever the look (the
// text colour in Fusion, the dark one in Basic), which all but vanishes on a dark surface; this
// one takes the page's ink.
BusyIndicator {
    // The spinner's colour: the secondary ink of the look in use, or a surface's own where it is
    // always dark or coloured.
    property color ink: Desk.ink2

    palette.text: ink
    palette.dark: ink
    // The size a page gives it is the spinner's: the stock inset left a spinner of 18 a dot of 6.
    padding: 1
}
