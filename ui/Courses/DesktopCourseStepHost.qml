pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Courses

// The course step as the home view shows it while the shell holds one: over the shell's
// courses model, "Back" ends the step and "Start ride" (once the course is selected) says
// `started`, for the holder to begin the ride its own way.
Item {
    id: host
    // The shell model (DesktopShellModel) and the rider's app model.
    required property var shell
    property var appModel: null
    readonly property alias logic: stepLogic
    signal started()

    objectName: "courseStepHost"

    DesktopCourseStepLogic {
        id: stepLogic
        objectName: "courseStepLogic"
        courses: host.shell ? host.shell.courses : null
        shell: host.shell
        appModel: host.appModel
        onStarted: host.started()
        onWentBack: host.shell.clearCourseStep()
    }
    DeskLoader {
        anchors.fill: parent
        active: stepLogic.courses !== null
        sourceComponent: DesktopCourseStep { logic: stepLogic }
    }
}
