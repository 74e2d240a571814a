pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// The live numbers under the warm-up avatar: power large, then speed and, when the trainer sends
// it, cadence, on one baseline, white with the tag's edge. Hidden from accessibility.
Row {
    id: stats

    // The readout parts of the roller's last sample, power first.
    property var parts: []

    spacing: 10
    Accessible.ignored: true
    readonly property real firstBaseline: first.ascent

    FontMetrics { id: first; font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 17) }

    Repeater {
        model: stats.parts
        OnboardingEdgedText {
            required property var modelData
            required property int index
            objectName: "riderStatsPart"
            text: modelData
            numeral: true
            size: index === 0 ? 17 : 13
            weight: index === 0 ? Font.Bold : Font.DemiBold
            // On the first part's baseline.
            y: stats.firstBaseline - baselineOffset
        }
    }
}
