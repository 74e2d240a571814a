pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Library

// How much the rider rode this week, month or year: the period picker, the riding time, the
// change against the same part of the previous period, a bar per day (or month) and the totals.
Rectangle {
    id: card

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page

    objectName: "ridingSummaryCard"
    radius: 16
    color: Desk.dayCard

    // Beneath the card (a child below its parent): the day shade, blurred by 11 and 8 down.
    DeskShadow {
        objectName: "ridingSummaryShadow"
        z: -1
        anchors.fill: parent
        anchors.margins: -spread
        color: Desk.dayShade
        radius: 11
        offsetY: 8
        cornerRadius: 16
    }

    // A new period eases the card's content in (0.2 s, ease-out) under the picker that chose it.
    readonly property string period: page.summaryPeriod
    onPeriodChanged: if (TarvikMotion.animates) periodEase.restart()
    NumberAnimation {
        id: periodEase
        targets: [total, change, bars, stats]
        property: "opacity"
        from: 0
        to: 1
        duration: TarvikMotion.contentChange
        easing.type: Easing.Bezier
        easing.bezierCurve: TarvikMotion.easeOut
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 0
        DeskSegments {
            objectName: "summaryPeriod"
            options: [{ value: "week", title: "Week" }, { value: "month", title: "Month" }, { value: "year", title: "Year" }]
            selection: card.page.summaryPeriod
            onChosen: (value) => card.page.summaryPeriod = value
        }
        DeskTitle {
            id: total
            objectName: "summaryTime"
            Layout.topMargin: 3
            size: 40
            text: card.page.summaryTime
            Accessible.name: card.page.summaryTimeLabel
        }
        // The change explains itself on hover, in the kit's tip.
        Item {
            id: change
            visible: card.page.summaryShowsChange
            implicitWidth: changeRow.implicitWidth
            implicitHeight: changeRow.implicitHeight
            RowLayout {
                id: changeRow
                spacing: 4
                Icon {
                    name: "arrow-up"
                    size: 10
                    rotation: card.page.summaryChangeUp ? 0 : 180
                    color: card.page.summaryChangeUp ? Desk.ok : Desk.ink3
                }
                DeskText {
                    objectName: "summaryChange"
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: card.page.summaryChange
                }
            }
            DeskHoverTip { objectName: "summaryChangeTip"; text: card.page.summaryChangeHelp }
        }
        Item { Layout.fillHeight: true; Layout.minimumHeight: 2 }
        Row {
            id: bars
            Layout.fillWidth: true
            height: 26
            spacing: 2
            Accessible.name: card.page.summaryBarsLabel
            readonly property int count: Math.max(1, card.page.summaryBars.length)
            readonly property real share: (width - (count - 1) * spacing) / count
            Repeater {
                model: card.page.summaryBars
                delegate: Item {
                    id: bar
                    required property ridingSummaryBar modelData
                    width: bars.share
                    height: 26
                    DeskHoverTip { objectName: "summaryBarTip"; text: bar.modelData.tip }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: bar.modelData.height > 0 ? Math.min(parent.width, 56) : parent.width
                        height: bar.modelData.height > 0 ? bar.modelData.height : (bar.modelData.height === 0 ? 2 : 1)
                        radius: bar.modelData.height > 0 ? 2 : 0
                        color: bar.modelData.height > 0 ? Desk.sun : (bar.modelData.height === 0 ? Desk.line2 : Desk.line)
                        opacity: bar.modelData.height > 0 && !bar.modelData.current ? 0.85 : 1
                    }
                }
            }
        }
        DeskText {
            id: stats
            objectName: "summaryStats"
            Layout.topMargin: 5
            Layout.fillWidth: true
            textStyle: "secondary"
            color: Desk.ink2
            monospacedDigits: true
            text: card.page.summaryDetail
            // A narrow card shrinks the line to 85 % before it cuts it.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.max(1, Math.floor(font.pixelSize * 0.85))
            minimumPointSize: Math.max(1, Math.floor(font.pointSize * 0.85))
            elide: Text.ElideRight
        }
    }
}
