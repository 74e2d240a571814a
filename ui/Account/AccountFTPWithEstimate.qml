import QtQuick
import Tarvik.Account

// The power card's FTP editor (`AccountFields.ftpWithEstimate`): the FTP field over the rider
// levels' estimates.
DeskFTPEditor {
    id: ftpRoot
    required property AccountFields fields
    objectName: "ftpEditor"
    levels: ftpRoot.fields.levels
    onPick: (watts) => ftpRoot.fields.pickFTP(watts)
    DeskCommitField {
        objectName: "ftpField"
        width: 180
        prompt: "FTP"
        value: ftpRoot.fields.ftpText
        unit: "W"
        big: true
        function commit(text: string): bool { return ftpRoot.fields.commitFTP(text) }
    }
}
