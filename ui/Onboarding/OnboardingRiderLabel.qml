import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// The rider's name tag beside the warm-up avatar: the country's flag when the code is a real
// one, then the name (at most 16 characters), white with the tag's edge. Hidden from
// accessibility: the panel beside it says who is riding.
Row {
    id: tag

    property string name
    property string country: ""
    readonly property string flag: OnboardingRiderTag.flag(country)

    spacing: 5
    Accessible.ignored: true

    Text {
        id: flagText
        objectName: "riderTagFlag"
        visible: tag.flag !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: tag.flag
        textFormat: Text.PlainText
        font.pixelSize: 13
        // The flag's own shadow: black at 50 %, blurred by 1.5 and 1 pt down, round the glyph
        // itself (a colour emoji cannot be drawn again in black).
        TextMetrics {
            id: flagGlyph
            font: flagText.font
            text: flagText.text
        }
        DeskShadow {
            objectName: "riderTagFlagShadow"
            z: -1
            x: flagGlyph.tightBoundingRect.x - spread
            y: flagText.baselineOffset + flagGlyph.tightBoundingRect.y - spread
            width: flagGlyph.tightBoundingRect.width + 2 * spread
            height: flagGlyph.tightBoundingRect.height + 2 * spread
            color: Qt.rgba(0, 0, 0, 0.5)
            radius: 1.5
            offsetY: 1
            cornerRadius: 1.5
        }
    }
    OnboardingEdgedText {
        objectName: "riderTagName"
        anchors.verticalCenter: parent.verticalCenter
        text: OnboardingRiderTag.shownName(tag.name)
        size: 13.5
        weight: Font.Bold
    }
}
