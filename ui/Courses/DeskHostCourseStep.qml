pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Courses

// The course step of the hosting wizard: "Course" over a recap of the ride, a search box once
// there are enough courses, and a grid of course cards (map still, elevation bands, name and
// facts), the chosen one outlined and checked. The sheet owns the draft: it shows the chosen
// course through `routeID` and takes a pick through `chose`, and keeps the search text.
Column {
    id: step

    required property var courses
    property string recap: ""
    property string routeID: ""
    property string query: ""
    readonly property alias courseList: logic
    signal chose(string id)
    signal queryEdited(string text)

    objectName: "hostCourseStep"
    spacing: 12

    DeskHostCourseStepLogic {
        id: logic
        courses: step.courses
        query: step.query
    }

    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, 36)
        Column {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (search.visible ? search.width + 12 : 0)
            spacing: 4
            DeskText { textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Course") }
            DeskText {
                objectName: "hostCourseRecap"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: "secondary"
                color: Desk.ink2
                text: step.recap
            }
        }
        Rectangle {
            id: search
            objectName: "hostCourseSearch"
            visible: logic.searchable
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 220
            height: 36
            radius: 10
            color: Desk.wash
            border.width: field.activeFocus ? 1.5 : 1
            border.color: field.activeFocus ? Desk.sun : Desk.line2
            Icon {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 14
                color: Desk.ink3
            }
            TextField {
                id: field
                objectName: "hostCourseSearchField"
                x: 12 + 14 + 8
                width: parent.width - x - 12
                anchors.verticalCenter: parent.verticalCenter
                background: null
                padding: 0
                color: Desk.ink
                font: KitText.font(KitText.styleNamed("body"), true)
                placeholderText: qsTr("Search courses")
                placeholderTextColor: Desk.ink3
                text: step.query
                onTextEdited: step.queryEdited(text)
            }
        }
    }

    GridView {
        id: grid
        objectName: "hostCourseGrid"
        width: parent.width
        height: step.height - y
        clip: true
        // Two columns 12 pt apart: each card gives up 6 pt of its cell on the inner side. The
        // scroll bar keeps a 12 pt gutter of its own at the trailing edge, clear of the cards.
        cellWidth: Math.floor((width - 12) / 2)
        cellHeight: 130 + 64 + 12
        model: logic.routes
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        delegate: Item {
            id: slot
            required property hostCourseCard modelData
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
        DeskPressable {
            id: cell
            readonly property hostCourseCard modelData: slot.modelData
            readonly property bool selected: step.routeID === modelData.id
            width: grid.cellWidth - 6
            height: grid.cellHeight - 12
            x: slot.index % 2 === 1 ? 6 : 0
            objectName: "hostCourseCard." + modelData.id
            radius: 16
            text: modelData.name + ", " + modelData.facts
            Accessible.selected: selected
            Accessible.checkable: true
            Accessible.checked: selected
            cursorShape: Qt.PointingHandCursor
            // Takes the click, so nothing under the card sees it.
            onClicked: step.chose(cell.modelData.id)

            Rectangle {
                id: face
                anchors.fill: parent
                radius: 16
                color: Desk.dayCard
                Item {
                    width: parent.width
                    height: 130
                    DeskRouteSnapshot {
                        objectName: "hostCourseSnapshot"
                        Accessible.ignored: true
                        anchors.fill: parent
                        courses: step.courses
                        routeID: cell.modelData.id
                        routeBox: Qt.rect(0.1, 0.26, 0.8, 0.5)
                        dark: Appearance.dark
                        ground: Desk.panel2
                        line: Desk.sun
                        topRadius: 16
                    }
                    DeskCourseBands {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 30
                        courses: step.courses
                        routeID: cell.modelData.id
                    }
                    Rectangle {
                        objectName: "hostCourseMark"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 10
                        width: 24; height: 24; radius: 12
                        color: cell.selected ? Desk.go : Qt.rgba(0, 0, 0, 0.35)
                        border.width: cell.selected ? 0 : 1.5
                        border.color: Qt.rgba(1, 1, 1, 0.85)
                        Icon {
                            anchors.centerIn: parent
                            visible: cell.selected
                            name: "check"
                            size: 13
                            color: "white"
                        }
                    }
                }
                Column {
                    x: 12; y: 130 + 12
                    width: parent.width - 24
                    spacing: 2
                    DeskText {
                        objectName: "hostCourseName"
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textStyle: "itemTitle"
                        color: Desk.ink
                        text: cell.modelData.name
                    }
                    DeskText {
                        objectName: "hostCourseFacts"
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textStyle: "secondary"
                        color: Desk.ink2
                        text: cell.modelData.facts
                    }
                }
            }
            Rectangle {
                objectName: "hostCourseBorder"
                anchors.fill: parent
                radius: 16
                color: "transparent"
                border.width: cell.selected ? 2 : 1
                border.color: cell.selected ? Desk.sun : Desk.line2
            }
        }
        }
    }
}
