import QtQuick
import Tarvik.Design
import Tarvik.Account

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
            const cleaned = fields.cleanDigits(box.input.text, limit)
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
            anchors.bottom: numeral.bottom
            anchors.bottomMargin: 4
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
    component Sex: DeskAccountSegmented {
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
    component FTPWithEstimate: DeskFTPEditor {
        id: ftpRoot
        required property AccountFields fields
        objectName: "ftpEditor"
        levels: fields.levels
        onPick: (watts) => ftpRoot.fields.pickFTP(watts)
        DeskCommitField {
            objectName: "ftpField"
            width: 180
            prompt: "FTP"
            value: ftpRoot.fields.ftpText
            unit: "W"
            big: true
            commit: function(text) { return ftpRoot.fields.commitFTP(text) }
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
