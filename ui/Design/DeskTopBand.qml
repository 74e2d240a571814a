import QtQuick

// A band across the head of a rounded card or dialog: its fill rounded at the upper corners
// only, and what it holds (a picture, chips) cut to its rectangle. A rounded container's `clip`
// cuts only to its rectangle under the software renderer, so a head that filled the container's
// corners would square them: pictures in a band cut their own upper corners to `radius`.
Item {
    id: band
    property color color: "transparent"
    property real radius: 16
    clip: true

    // Rounded above only: the fill reaches a radius below the cut.
    Rectangle {
        width: band.width
        height: band.height + band.radius
        radius: band.radius
        color: band.color
    }
}
