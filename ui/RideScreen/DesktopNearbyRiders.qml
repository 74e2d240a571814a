pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// The riders nearest the rider in the shared world, furthest ahead first, the rider's own row
// among them: flag, name, first-ride mark, a cheer just received, the gap and W/kg. A click on
// another rider's row picks them for emotes; the strip then stands beside that row, or beside the
// header for everyone nearby. A click on the header folds the list away.
Item {
    id: panel

    // The panel's model; none while the ride is alone. The values below follow it unless the
    // caller hands in ready values itself, and the actions go to it.
    property DeskNearbyRidersModel model
    property list<deskNearbyRiderLine> rows: model ? model.rows : []
    property string title: model ? model.title : ""
    property int riderCount: model ? model.riderCount : 0
    property bool collapsed: model ? model.collapsed : false
    property bool hasSession: model ? model.hasSession : false
    property deskEmoteStrip strip: model ? model.strip : noStrip
    property deskEmoteFlight outgoing: model ? model.outgoing : noFlight
    // A click on the header, on another rider's row, on an emote of the strip, on a friend mark.
    signal collapseToggled()
    signal picked(string id)
    signal sent(int position)
    signal befriended(string id)
    onCollapseToggled: if (model) model.toggleCollapsed()
    onPicked: (id) => { if (model) model.pick(id) }
    onSent: (position) => { if (model) model.send(position) }
    onBefriended: (id) => { if (model) model.befriend(id) }
    // What a row shows once its rider has left the list: a row the list no longer holds waits
    // for its deletion and reads this meanwhile (no background).
    property deskNearbyRiderLine noRow
    property deskEmoteStrip noStrip
    property deskEmoteFlight noFlight

    objectName: "ride.nearbyRiders"
    visible: rows.length > 0
    width: 300
    height: 38 + (collapsed ? 0 : rows.length * 30 + 8) + (collapsed ? 12 - 8 : 0)
    // Folding and unfolding ease out; riders joining or leaving change the height at once.
    Behavior on height { enabled: folding.running; NumberAnimation { duration: TarvikMotion.nearbyFold; easing.type: Easing.OutQuad } }
    onCollapsedChanged: if (TarvikMotion.animates) folding.restart()
    Timer { id: folding; interval: TarvikMotion.nearbyFold + 16 }

    // The rows' order before the latest change: a row whose rider stood elsewhere glides from
    // there (riders passing each other).
    property var previousOrder: []
    property var currentOrder: []
    onRowsChanged: {
        previousOrder = currentOrder
        const ids = []
        for (let i = 0; i < rows.length; ++i)
            ids.push(rows[i].id)
        currentOrder = ids
    }

    DeskGlass { dark: true; anchors.fill: parent; radius: 18 }

    // Header: the card caption with the rider count and the chevron, a button that folds the
    // list; the W/KG caption over the last column.
    Item {
        id: header
        objectName: "nearbyHeader"
        width: parent.width
        height: 38
        RideKeyButton {
            id: headerButton
            objectName: "nearbyHeaderButton"
            x: 10; y: 9
            width: headerRow.implicitWidth + 12
            height: 24
            ringRadius: 12
            onClicked: panel.collapseToggled()
            Accessible.name: panel.collapsed ? qsTr("Expand nearby riders") : qsTr("Collapse nearby riders")
            contentItem: headerContent
            Item {
                id: headerContent
                Row {
                    id: headerRow
                    x: 6
                    height: 24
                    spacing: 6
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5
                        Icon {
                            objectName: "nearbyTitleIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 15; height: 13; size: 13
                            symbol: "person.2.fill"
                            color: DarkDesk.sun
                        }
                        Text {
                            objectName: "nearbyTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: panel.title.toUpperCase()
                            textFormat: Text.PlainText
                            font: { const f = VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13); f.letterSpacing = 0.7; return f }
                            color: DarkDesk.ink2
                        }
                    }
                    RideNumeral {
                        objectName: "nearbyCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(panel.riderCount)
                        size: 13
                        weight: Font.DemiBold
                        color: DarkDesk.ink2
                    }
                    Icon {
                        objectName: "nearbyChevron"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8; height: 8; size: 8
                        symbol: panel.collapsed ? "chevron.down" : "chevron.up"
                        color: DarkDesk.ink3
                    }
                }
            }
        }
        Text {
            objectName: "nearbyCaption"
            visible: !panel.collapsed
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 12; height: 18
            verticalAlignment: Text.AlignVCenter
            text: qsTr("W/KG")
            textFormat: Text.PlainText
            font: { const f = VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 11); f.letterSpacing = 0.7; return f }
            color: DarkDesk.ink2
        }
    }

    Item {
        objectName: "nearbyList"
        y: 38
        width: parent.width
        height: Math.max(0, panel.height - 38)
        clip: true
        visible: height > (panel.collapsed ? 4 : 0) + 0.5
    Column {
        width: parent.width
        Repeater {
            // A count, not the rows: the rows are a new list at every redraw (4 a second while
            // the gaps move), and a list model would make every row afresh, dropping a press
            // before its release. Each row reads its values by position instead.
            model: panel.rows.length
            RideKeyButton {
                id: row
                required property int index
                readonly property deskNearbyRiderLine modelData: index < panel.rows.length ? panel.rows[index] : panel.noRow
                // The rider a press began on: the rows may move under the pointer before the release.
                property string pressedID: ""
                onPressed: pressedID = modelData.id
                onCanceled: pressedID = ""
                objectName: "nearbyRow"
                width: panel.width
                height: 30
                // The rider shown here, and how far (points) the row still stands from where
                // that rider stood before the rows changed places.
                property string shownID: ""
                property real shift: 0
                transform: Translate { y: row.shift }
                onModelDataChanged: {
                    const id = modelData.id
                    if (id === shownID)
                        return
                    const before = panel.previousOrder.indexOf(id)
                    shownID = id
                    if (before >= 0 && before !== index && TarvikMotion.animates) {
                        swap.stop()
                        shift = (before - index) * 30
                        swap.start()
                    }
                }
                NumberAnimation {
                    id: swap
                    target: row
                    property: "shift"
                    to: 0
                    duration: TarvikMotion.nearbyRowSwap
                    easing.type: Easing.InOutQuad
                }
                // The rider's own row, and every row without a session, picks nothing.
                focusPolicy: !modelData.own && panel.hasSession ? Qt.TabFocus : Qt.NoFocus
                ringRadius: 9
                ringOutsetX: -8
                ringOutsetY: -1
                onClicked: {
                    const id = pressedID !== "" ? pressedID : modelData.id
                    pressedID = ""
                    panel.picked(id)
                }
                contentItem: rowContent
                Item {
                    id: rowContent

                Rectangle {
                    objectName: "nearbyRowBackground"
                    x: 8; y: 1
                    width: parent.width - 16; height: parent.height - 2
                    radius: 9
                    visible: row.modelData.background === "own" || row.modelData.background === "cheer"
                    color: row.modelData.background === "own" ? Qt.rgba(1, 1, 1, 0.09) : Qt.rgba(DarkDesk.sun.r, DarkDesk.sun.g, DarkDesk.sun.b, 0.12)
                }
                // The pick's highlight springs in and out with the target.
                Rectangle {
                    objectName: "nearbyRowPicked"
                    x: 8; y: 1
                    width: parent.width - 16; height: parent.height - 2
                    radius: 9
                    visible: opacity > 0
                    opacity: row.modelData.picked ? 1 : 0
                    color: Qt.rgba(DarkDesk.sun.r, DarkDesk.sun.g, DarkDesk.sun.b, 0.34)
                    border.width: 1
                    border.color: Qt.rgba(DarkDesk.sun.r, DarkDesk.sun.g, DarkDesk.sun.b, 0.7)
                    Behavior on opacity { NumberAnimation { duration: TarvikMotion.nearbyTargetDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.nearbyTargetCurve } }
                }

                Row {
                    x: 16
                    width: parent.width - 32
                    height: parent.height
                    spacing: 8
                    Item {
                        width: 18; height: 13.5
                        anchors.verticalCenter: parent.verticalCenter
                        // Rounded to 2 pt, with a faint white edge that holds a light flag apart
                        // from the panel.
                        DeskRoundedImage {
                            objectName: "nearbyFlag"
                            anchors.fill: parent
                            visible: row.modelData.flag !== "" && ready
                            source: row.modelData.flag
                            radius: 2
                            edgeColor: Qt.rgba(1, 1, 1, 0.18)
                            edgeWidth: 0.5
                            ToolTipArea { objectName: "nearbyFlagTip"; text: row.modelData.flagTooltip }
                        }
                    }
                    Row {
                        id: nameCell
                        width: parent.width - 18 - 70 - 38 - 3 * 8 - (friendCell.visible ? friendCell.width + 8 : 0)
                        height: parent.height
                        spacing: 5
                        Text {
                            objectName: "nearbyName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, nameCell.width - (rookie.visible ? 19 : 0) - (cheer.visible ? 25 : 0))
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: VelmoraFont.face(VelmoraFont.name(row.modelData.picked || row.modelData.own ? Font.Bold : Font.Medium, false), 15)
                            color: DarkDesk.ink
                            ToolTipArea { objectName: "nearbyNameTip"; text: row.modelData.name }
                        }
                        Rectangle {
                            id: rookie
                            objectName: "nearbyRookie"
                            visible: row.modelData.rookie
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14; height: 14; radius: 3
                            color: Qt.rgba(106 / 255, 63 / 255, 192 / 255, 1)
                            RookieShape { anchors.fill: parent; anchors.margins: 2; color: "white" }
                            ToolTipArea { objectName: "nearbyRookieTip"; text: row.modelData.rookieLabel }
                        }
                        Text {
                            id: cheer
                            objectName: "nearbyCheer"
                            visible: row.modelData.cheerGlyph !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.cheerGlyph
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            ToolTipArea { objectName: "nearbyCheerTip"; text: row.modelData.cheerTooltip }
                            // Every emote received comes in anew: a fade with a spring from 0.4 of
                            // its size; it goes at once.
                            readonly property real key: row.modelData.cheerKey
                            onKeyChanged: if (visible && TarvikMotion.animates) pop.restart()
                            onVisibleChanged: if (visible && TarvikMotion.animates) pop.restart()
                            ParallelAnimation {
                                id: pop
                                NumberAnimation {
                                    target: cheer; property: "opacity"; from: 0; to: 1
                                    duration: TarvikMotion.cheerDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.cheerCurve
                                }
                                NumberAnimation {
                                    target: cheer; property: "scale"; from: 0.4; to: 1
                                    duration: TarvikMotion.cheerDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.cheerCurve
                                }
                            }
                        }
                    }
                    RideKeyButton {
                        id: friendCell
                        objectName: "nearbyFriend"
                        readonly property deskNearbyFriendCell cell: row.modelData.friend
                        readonly property bool acts: cell.acts
                        visible: cell.kind !== ""
                        width: 20; height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        focusPolicy: acts ? Qt.TabFocus : Qt.NoFocus
                        // A mark, not a button: a click on it goes to the row.
                        enabled: acts
                        ringRadius: 10
                        property string pressedID: ""
                        onPressed: pressedID = row.modelData.id
                        onCanceled: pressedID = ""
                        onClicked: {
                            const id = pressedID !== "" ? pressedID : row.modelData.id
                            pressedID = ""
                            if (acts)
                                panel.befriended(id)
                        }
                        Accessible.role: acts ? Accessible.Button : Accessible.StaticText
                        Accessible.name: cell.label
                        contentItem: Item {
                            Icon {
                                objectName: "nearbyFriendIcon"
                                anchors.centerIn: parent
                                readonly property real side: friendCell.acts ? 11 : 10
                                width: side; height: side; size: side
                                symbol: friendCell.cell.kind === "friend" ? "person.fill.checkmark"
                                      : friendCell.cell.kind === "requested" ? "clock" : "person.badge.plus"
                                color: friendCell.cell.kind === "friend" || friendCell.cell.kind === "incoming" ? DarkDesk.sun : DarkDesk.ink2
                            }
                        }
                        ToolTipArea { text: friendCell.cell.label }
                    }
                    Item {
                        width: 70
                        height: parent.height
                        RideNumeral {
                            objectName: "nearbyGap"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.gap
                            size: 15
                            weight: Font.DemiBold
                            color: DarkDesk.ink2
                        }
                    }
                    Item {
                        width: 38
                        height: parent.height
                        RideNumeral {
                            objectName: "nearbyWkg"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.wkg
                            size: 17
                            weight: Font.Bold
                            color: DarkDesk.ink
                        }
                    }
                }
                }
                Accessible.name: row.modelData.accessibleName
                Accessible.selected: row.modelData.picked
                Accessible.onPressAction: panel.picked(row.modelData.id)
            }
        }
    }
    }

    DesktopEmoteStrip {
        shown: panel.strip.visible && !panel.collapsed
        x: panel.strip.x || -39
        at: panel.strip.y
        key: panel.strip.key
        buttons: panel.strip.buttons
        onSend: (position) => panel.sent(position)
    }

    // The emote in flight; every send (its time) glides anew.
    DesktopEmoteSent {
        x: panel.outgoing.x || -39
        key: panel.outgoing.visible && !panel.collapsed ? panel.outgoing.key : 0
        glyph: panel.outgoing.glyph
        from: panel.outgoing.from
        to: panel.outgoing.to
        tooltip: panel.outgoing.tooltip
    }
}
