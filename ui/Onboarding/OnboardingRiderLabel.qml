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
        objectName: "riderTagFlag"
        visible: tag.flag !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: tag.flag
        textFormat: Text.PlainText
        font.pixelSize: 13
    }
    OnboardingEdgedText {
        objectName: "riderTagName"
        anchors.verticalCenter: parent.verticalCenter
        text: OnboardingRiderTag.shownName(tag.name)
        size: 13.5
        weight: Font.Bold
    }
}
