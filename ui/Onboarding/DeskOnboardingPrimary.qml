import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// The wide primary button of the onboarding pages: 46 high, the icon and a semibold 15 title.
SignInButton {
    kind: "primary"
    outlineRadius: 12
    implicitHeight: 46
    titleSize: 15
    titleWeight: Font.DemiBold
}
