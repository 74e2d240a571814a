import QtQuick
import Tarvik.Design
import Tarvik.Account

// "Edit profile": the five profile editors under their captions and "Done". Each control saves
// when it commits; closing the dialog commits what the name fields and birthday boxes still hold.
Rectangle {
    id: dialog

    required property AccountFields fields
    signal close()

    objectName: "accountEditDialog"
    width: 560
    implicitHeight: column.implicitHeight + 56
    height: implicitHeight
    color: Desk.bg
    radius: 16
    focus: true
    Keys.onEscapePressed: dialog.close()

    Column {
        id: column
        x: 28
        y: 28
        width: dialog.width - 56
        spacing: 18
        DeskText {
            textStyle: "title"
            color: Desk.ink
            text: qsTr("Edit profile")
        }
        Row {
            width: parent.width
            spacing: 12
            DeskLabeled {
                width: (parent.width - 12) / 2
                title: qsTr("First name")
                AccountFirstNameField { width: parent.width; fields: dialog.fields }
            }
            DeskLabeled {
                width: (parent.width - 12) / 2
                title: qsTr("Last name")
                AccountLastNameField { width: parent.width; fields: dialog.fields }
            }
        }
        DeskLabeled {
            width: parent.width
            title: qsTr("Sex")
            note: qsTr("Never shown")
            AccountSexField { width: parent.width; fields: dialog.fields }
        }
        Row {
            width: parent.width
            spacing: 12
            z: 2
            DeskLabeled {
                width: (parent.width - 12) / 2
                title: qsTr("Birthday")
                note: qsTr("Optional")
                DeskBirthdayField { width: parent.width; fields: dialog.fields }
            }
            DeskLabeled {
                width: (parent.width - 12) / 2
                title: qsTr("Country")
                DeskCountryField { width: parent.width; fields: dialog.fields }
            }
        }
        Item {
            width: parent.width
            height: done.height + 4
            DeskButton {
                id: done
                objectName: "editProfileDone"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                title: qsTr("Done")
                kind: "primary"
                size: 38
                onAction: dialog.close()
            }
        }
    }
    Keys.onReturnPressed: dialog.close()
}
