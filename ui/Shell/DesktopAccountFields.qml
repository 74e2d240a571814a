import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The account page's field editors and the small controls only they use. Each editor shows what
// `AccountFields` reads from the rider's model and hands a committed value back to it; the model's
// change then flows back in as the shown value.
QtObject {
    // One line of text over a private draft, offered to `commit` on Return, on loss of focus and
    // when the field leaves the screen; a refused draft shows the stored value again.
    component DeskCommitField: Rectangle {
        id: field
        property string prompt: ""
        property string value: ""
        property string unit: ""
        property bool big: false
        property var commit: function(text) { return true }
        // The typed text, kept here so that a save on leaving the screen still reads it.
        property string draft: ""
        readonly property bool focused: input.activeFocus

        function show(text) {
            draft = text
            input.text = text
        }
        function save() {
            if (draft === value)
                return
            if (!commit(draft))
                show(value)
        }

        objectName: "commitField"
        implicitWidth: 180
        implicitHeight: big ? 64 : 44
        height: implicitHeight
        radius: 12
        color: Desk.wash
        border.width: focused ? 1.5 : 0
        border.color: Desk.sun
        Component.onCompleted: show(value)
        Component.onDestruction: save()
        onValueChanged: if (!input.activeFocus) show(value)

        Row {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 6
            TextInput {
                id: input
                objectName: "commitInput"
                width: parent.width - (unitText.visible ? unitText.width + 6 : 0)
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                selectByMouse: true
                color: Desk.ink
                selectionColor: Desk.sun
                inputMethodHints: Qt.ImhNoPredictiveText
                font: field.big ? VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 24)
                                : VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                Accessible.name: field.prompt
                onTextChanged: field.draft = text
                onAccepted: field.save()
                onActiveFocusChanged: if (!activeFocus) field.save()
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: input.text === ""
                    text: field.prompt
                    textFormat: Text.PlainText
                    color: Desk.ink3
                    font: input.font
                }
            }
            Text {
                id: unitText
                anchors.baseline: input.baseline
                visible: field.unit !== ""
                text: field.unit
                textFormat: Text.PlainText
                color: Desk.ink2
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), field.big ? 15 : 13)
            }
        }
    }

    // Equal-width buttons for one of a few options; a click always reports its option.
    component DeskSegmented: Rectangle {
        id: segmented
        property var options: []
        property string selection: ""
        signal select(string option)

        objectName: "segmented"
        implicitHeight: 44
        height: implicitHeight
        radius: 10
        color: Desk.wash
        Row {
            id: segments
            x: 4
            y: 4
            width: segmented.width - 8
            spacing: 4
            Repeater {
                model: segmented.options
                DeskStyledButton {
                    required property var modelData
                    readonly property bool chosen: segmented.selection !== "" && segmented.selection === modelData.value
                    objectName: "segment-" + modelData.value
                    width: (segments.width - (segmented.options.length - 1) * 4) / segmented.options.length
                    height: 36
                    kind: chosen ? "hot" : "ghost"
                    outlineRadius: 9
                    Accessible.name: modelData.title
                    Accessible.selected: chosen
                    contentItem: DeskText {
                        textStyle: "label"
                        text: modelData.title
                        color: parent.ink
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: segmented.select(modelData.value)
                }
            }
        }
    }

    // Day, month and year boxes that move on when full and commit a valid date at once; leaving
    // them commits what they hold, clears the date when all are empty, or shows the stored date.
    component DeskBirthdayField: Row {
        id: birthday
        required property AccountFields fields
        property string value: fields.dateOfBirth
        // The boxes' texts, kept here so that leaving the screen still reads them.
        property string day: ""
        property string month: ""
        property string year: ""
        readonly property bool anyFocus: dayBox.input.activeFocus || monthBox.input.activeFocus || yearBox.input.activeFocus

        function fill() {
            const boxes = fields.birthdayBoxes(value)
            day = boxes[0]
            month = boxes[1]
            year = boxes[2]
            dayBox.input.text = day
            monthBox.input.text = month
            yearBox.input.text = year
        }
        function keep() {
            day = dayBox.input.text
            month = monthBox.input.text
            year = yearBox.input.text
        }
        function boxEdited(box, limit, next) {
            const cleaned = AccountFields.cleanDigits(box.input.text, limit)
            if (cleaned !== box.input.text) {
                box.input.text = cleaned
                return
            }
            keep()
            if (cleaned.length === limit && next && box.input.activeFocus)
                next.input.forceActiveFocus()
            const date = fields.birthdayOf(day, month, year)
            if (date !== "" && date !== value)
                fields.commitBirthday(date)
        }
        function finish() {
            if (day === "" && month === "" && year === "") {
                if (value !== "" && !fields.commitBirthday(""))
                    fill()
                return
            }
            const date = fields.birthdayOf(day, month, year)
            if (date === "") {
                if (value !== "")
                    fill()
                return
            }
            if (date !== value && !fields.commitBirthday(date))
                fill()
        }

        objectName: "birthdayField"
        spacing: 8
        Component.onCompleted: fill()
        Component.onDestruction: finish()
        onValueChanged: if (!anyFocus) fill()
        onAnyFocusChanged: if (!anyFocus) finish()

        BirthdayBox { id: dayBox; objectName: "birthDay"; width: 60; placeholder: qsTr("DD"); label: "Birth day"; onEdited: birthday.boxEdited(dayBox, 2, monthBox) }
        BirthdayBox { id: monthBox; objectName: "birthMonth"; width: 60; placeholder: qsTr("MM"); label: "Birth month"; onEdited: birthday.boxEdited(monthBox, 2, yearBox) }
        BirthdayBox { id: yearBox; objectName: "birthYear"; width: Math.max(60, birthday.width - 136); placeholder: qsTr("YYYY"); label: "Birth year"; onEdited: birthday.boxEdited(yearBox, 4, null) }
    }

    component BirthdayBox: Rectangle {
        id: box
        property string placeholder
        property string label
        property alias input: boxInput
        signal edited()
        height: 44
        radius: 12
        color: Desk.wash
        border.width: boxInput.activeFocus ? 1.5 : 0
        border.color: Desk.sun
        TextInput {
            id: boxInput
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            color: Desk.ink
            selectByMouse: true
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
            Accessible.name: box.label
            onTextChanged: box.edited()
            onAccepted: focus = false
            Text {
                anchors.centerIn: parent
                visible: boxInput.text === ""
                text: box.placeholder
                textFormat: Text.PlainText
                color: Desk.ink3
                font: boxInput.font
            }
        }
    }

    // The stored country with its flag; a click opens the searchable list to pick another.
    component DeskCountryField: Item {
        id: countryField
        required property AccountFields fields
        property bool picking: false

        objectName: "countryField"
        implicitHeight: 44
        height: 44
        DeskStyledButton {
            id: countryButton
            objectName: "countryButton"
            anchors.fill: parent
            kind: "plain"
            appliesState: false
            outlineRadius: 12
            Accessible.name: "Country, " + (countryField.fields.country !== "" ? countryField.fields.countryName : "not set") + ". Change"
            background: Rectangle {
                radius: 12
                color: Desk.wash
                border.width: countryField.picking ? 1.5 : 0
                border.color: Desk.sun
            }
            contentItem: Row {
                leftPadding: 14
                rightPadding: 14
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: countryField.fields.country !== ""
                    text: countryField.fields.countryFlag
                    font.pixelSize: 18
                    Accessible.ignored: true
                }
                DeskText {
                    objectName: "countryName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: countryButton.width - 28 - 24 - (countryField.fields.country !== "" ? 38 : 10)
                    elide: Text.ElideRight
                    textStyle: countryField.fields.country !== "" ? "body" : "secondary"
                    color: countryField.fields.country !== "" ? Desk.ink : Desk.ink2
                    text: countryField.fields.country !== "" ? countryField.fields.countryName : qsTr("Not set")
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron-down"
                    size: 14
                    color: Desk.ink3
                }
            }
            onClicked: countryField.picking = true
        }
        Loader {
            active: countryField.picking
            y: countryField.height + 6
            z: 10
            sourceComponent: Rectangle {
                objectName: "countryPopover"
                width: 320
                height: 380
                radius: 14
                color: Desk.panel
                border.color: Desk.line2
                DeskCountryList {
                    anchors.fill: parent
                    selection: countryField.fields.country
                    onPicked: (code) => countryField.fields.commitCountry(code)
                    onDone: countryField.picking = false
                    Keys.onEscapePressed: countryField.picking = false
                }
            }
        }
    }

    // A large number and its unit.
    component DeskStat: Row {
        property string value
        property string unit
        spacing: 5
        RideNumeral {
            id: numeral
            objectName: "statValue"
            text: parent.value
            size: 34
            color: Desk.ink
        }
        DeskText {
            anchors.baseline: numeral.baseline
            textStyle: "secondary"
            color: Desk.ink2
            text: parent.unit
        }
    }

    // A whole number on a ruler with two step buttons; the number is committed once, when the
    // editor leaves the screen.
    component DeskRulerEditor: Row {
        id: rulerEditor
        property int value: 0
        property int lower: 0
        property int upper: 100
        property string unit: ""
        property string label: ""
        signal commit(int number)

        objectName: "rulerEditor"
        spacing: 12
        Component.onDestruction: commit(value)
        DeskStat {
            width: 110
            anchors.verticalCenter: parent.verticalCenter
            value: String(rulerEditor.value)
            unit: rulerEditor.unit
        }
        NumberRuler {
            objectName: "numberRuler"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(120, rulerEditor.width - 110 - 34 * 2 - 12 * 3)
            value: rulerEditor.value
            lower: rulerEditor.lower
            upper: rulerEditor.upper
            label: rulerEditor.label
            unit: rulerEditor.unit
            tickWidth: 12
            onEdited: (v) => rulerEditor.value = v
        }
        DeskButton {
            objectName: "rulerLess"
            anchors.verticalCenter: parent.verticalCenter
            icon: "minus"
            label: "Less"
            kind: "plain"
            size: 34
            onAction: rulerEditor.value = Math.max(rulerEditor.value - 1, rulerEditor.lower)
        }
        DeskButton {
            objectName: "rulerMore"
            anchors.verticalCenter: parent.verticalCenter
            icon: "plus"
            label: "More"
            kind: "plain"
            size: 34
            onAction: rulerEditor.value = Math.min(rulerEditor.value + 1, rulerEditor.upper)
        }
    }

    // The profile's editors.
    component FirstName: DeskCommitField {
        required property AccountFields fields
        objectName: "firstNameField"
        prompt: qsTr("First name")
        value: fields.firstName
        commit: function(text) { return fields.commitFirstName(text) }
    }
    component LastName: DeskCommitField {
        required property AccountFields fields
        objectName: "lastNameField"
        prompt: qsTr("Last name")
        value: fields.lastName
        commit: function(text) { return fields.commitLastName(text) }
    }
    component Sex: DeskSegmented {
        required property AccountFields fields
        objectName: "sexField"
        options: fields.sexOptions
        selection: fields.sex
        onSelect: (option) => fields.selectSex(option)
    }
    component Birthday: DeskBirthdayField {}
    component Country: DeskCountryField {}

    // The power card's editors.
    component WeightRuler: DeskRulerEditor {
        required property AccountFields fields
        objectName: "weightEditor"
        Component.onCompleted: value = fields.weightDisplay
        lower: fields.weightLower
        upper: fields.weightUpper
        unit: fields.weightUnit
        label: "Weight"
        onCommit: (number) => fields.saveWeight(String(number))
    }
    component FTPWithEstimate: Column {
        id: ftpEditor
        required property AccountFields fields
        objectName: "ftpEditor"
        spacing: 10
        DeskCommitField {
            objectName: "ftpField"
            width: 180
            prompt: "FTP"
            value: ftpEditor.fields.ftpText
            unit: "W"
            big: true
            commit: function(text) { return ftpEditor.fields.commitFTP(text) }
        }
        DeskText {
            textStyle: "secondary"
            color: Desk.ink2
            text: qsTr("Not sure? Pick how you ride")
        }
        Row {
            id: levelRow
            width: ftpEditor.width
            spacing: 6
            Repeater {
                model: ftpEditor.fields.levels
                DeskStyledButton {
                    required property var modelData
                    required property int index
                    objectName: "ftpLevel" + index
                    width: (levelRow.width - 4 * 6) / 5
                    height: Math.max(70, levelColumn.implicitHeight + 20)
                    kind: "plain"
                    outlineRadius: 10
                    Accessible.name: modelData.title + ", " + modelData.watts + " W"
                    contentItem: Item {
                        Column {
                            id: levelColumn
                            x: 10
                            y: 10
                            width: parent.width - 20
                            spacing: 4
                            DeskText {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                textStyle: "secondary"
                                color: Desk.ink
                                text: modelData.title
                            }
                            RideNumeral {
                                objectName: "ftpLevelWatts"
                                text: modelData.watts + " W"
                                size: 12
                                weight: Font.DemiBold
                                color: Desk.ink2
                            }
                        }
                    }
                    onClicked: ftpEditor.fields.pickFTP(modelData.watts)
                }
            }
        }
    }
    component MaxHeartRate: Row {
        id: heartEditor
        required property AccountFields fields
        objectName: "maxHeartRateEditor"
        spacing: 12
        DeskCommitField {
            objectName: "maxHeartRateField"
            anchors.verticalCenter: parent.verticalCenter
            width: 180
            prompt: heartEditor.fields.maxHeartRatePrompt
            value: heartEditor.fields.maxHeartRateText
            unit: "bpm"
            big: true
            commit: function(text) { return heartEditor.fields.commitMaxHeartRate(text) }
        }
        DeskText {
            objectName: "maxHeartRateCaption"
            anchors.verticalCenter: parent.verticalCenter
            width: heartEditor.width - 192
            wrapMode: Text.WordWrap
            textStyle: "secondary"
            color: Desk.ink2
            text: heartEditor.fields.maxHeartRateCaption
        }
    }
}
