import QtQuick
import Tarvik.Account

// Day, month and year boxes that move on when full and commit a valid date at once; leaving
// them commits what they hold, clears the date when all are empty, or shows the stored date.
Row {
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

    DeskBirthdayBox { id: dayBox; objectName: "birthDay"; width: 60; placeholder: qsTr("DD"); label: "Birth day"; onEdited: birthday.boxEdited(dayBox, 2, monthBox) }
    DeskBirthdayBox { id: monthBox; objectName: "birthMonth"; width: 60; placeholder: qsTr("MM"); label: "Birth month"; onEdited: birthday.boxEdited(monthBox, 2, yearBox) }
    DeskBirthdayBox { id: yearBox; objectName: "birthYear"; width: Math.max(60, birthday.width - 136); placeholder: qsTr("YYYY"); label: "Birth year"; onEdited: birthday.boxEdited(yearBox, 4, null) }
}
