import QtQuick
import QtQuick.Templates as T
import Tarvik.Design

// Every action of the desktop pages: a title and/or an icon on the surface of a kind. A titled
// button snaps `size` to a step height (32, 40, 52, 64) that fixes font, padding, icon size and
// corner radius; an icon button is size × size. With `tap` set, the tap is reported to usage
// analytics before `action` runs.
FocusScope {
    id: button

    property string title: ""
    // A VelmoraIcon raw value ("play", "heart-fill"), or empty.
    property string icon: ""
    // A platform symbol name ("arrow.up.right"), drawn when no `icon` is given.
    property string symbol: ""
    // The accessibility label; also the tooltip of an icon button without `help`.
    property string label: title
    // "primary", "glass", "hot", "plain", "ghost", "liquid" or "danger".
    property string kind: "primary"
    property real size: 40
    property bool round: false
    // Colour of the icon only; undefined: the kind's ink.
    property var tint: undefined
    // Overrides the computed icon size.
    property var iconSize: undefined
    property string help: ""
    // A disabled button keeps its tip under the pointer, for a tip that says why it is disabled;
    // other disabled buttons show none.
    property bool tipsWhileDisabled: false
    property string tap: ""
    // Qt.StrongFocus: a click also takes the keyboard focus; Qt.TabFocus: only Tab does.
    property int focusPolicy: Qt.StrongFocus
    // The appearance the button is drawn in; a button on a screen that is always dark says so.
    property bool dark: Appearance.dark

    signal action()

    readonly property bool titled: title !== ""
    readonly property var metrics: KitButtons.metrics(size, titled)
    readonly property string toolTipText: help !== "" ? help : (titled ? "" : label)
    readonly property alias pressed: control.pressed
    readonly property alias hovered: control.hovered
    readonly property alias ink: control.ink
    readonly property alias cornerRadius: control.cornerRadius
    readonly property alias controllerTarget: control.controllerTarget
    readonly property alias controllerPrimary: control.controllerPrimary
    readonly property alias controllerCornerRadius: control.controllerCornerRadius
    // Held down, the action repeats (a step button).
    property alias autoRepeat: control.autoRepeat

    implicitHeight: metrics.height
    implicitWidth: titled ? row.implicitWidth + 2 * metrics.padding : metrics.width
    opacity: control.look.opacity
    scale: control.look.scale
    Behavior on scale {
        enabled: TarvikMotion.animates
        NumberAnimation { duration: TarvikMotion.press; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
    }

    DeskStyledButton {
        id: control
        objectName: "deskButtonControl"
        anchors.fill: parent
        focus: true
        focusPolicy: button.focusPolicy
        appliesState: false
        dark: button.dark
        kind: button.kind
        outline: button.round ? "circle" : "rounded"
        outlineRadius: button.metrics.radius

        Accessible.role: Accessible.Button
        Accessible.name: button.label

        onClicked: {
            DeskAnalytics.tap(button.tap)
            button.action()
        }

        // Over the surface, as a content item would be; the control has no padding.
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            Icon {
                objectName: "buttonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: button.icon !== "" || button.symbol !== ""
                name: button.icon
                symbol: button.symbol
                size: button.iconSize !== undefined ? button.iconSize : button.metrics.iconSize
                color: button.tint !== undefined ? button.tint : control.ink
            }

            Text {
                objectName: "buttonTitle"
                anchors.verticalCenter: parent.verticalCenter
                visible: button.titled
                text: button.title
                textFormat: Text.PlainText
                font: button.metrics.font
                color: control.ink
            }
        }
    }

    // The pointer over a disabled button that keeps its tip (the control takes no hover then).
    HoverHandler {
        id: disabledHover
        enabled: button.tipsWhileDisabled && !button.enabled
    }

    T.ToolTip {
        id: tip
        parent: button
        // A button disabled under a page that covers its own stays hovered until the pointer
        // moves away: its tip goes with it, unless it keeps its tip while disabled.
        visible: button.toolTipText !== "" && (button.enabled ? control.hovered
                                                               : button.tipsWhileDisabled && disabledHover.hovered)
        delay: 700
        text: button.toolTipText
        y: button.height + 6
        // Kept inside the window, and wrapped: a long tip never runs off an edge.
        margins: 8
        // A template has no size of its own: the text's, up to a readable measure.
        implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 360)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 6
        contentItem: DeskText { textStyle: "secondary"; text: tip.text; wrapMode: Text.Wrap }
        background: Rectangle { color: Desk.panel; radius: 6; border.color: Desk.line2; border.width: 1 }
    }
}
