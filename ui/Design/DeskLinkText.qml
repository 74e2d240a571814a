import QtQuick
import Tarvik.Design

// Words from outside the app (a host's description) with links in them, drawn as rich text with
// the links in sun. The mouse selects and clicks as in any text; the keyboard, a controller and
// assistive tools reach the links too: Tab stops on each link in turn (the kit's ring around it)
// and goes on past the last, Return, Enter and Space open the marked one, and a screen reader
// hears the words with the marked link as a link it can press. A text without links is no stop.
// Every open, by click or key, comes out of `linkActivated`.
TextEdit {
    id: linkText

    // The words as escaped rich text: only their own marks and links are markup.
    property string rich: ""
    // What is shown: `rich` with the links tinted.
    readonly property string marked: rich === "" ? ""
          : "<html><head><style>a { color: " + Desk.sun + "; }</style></head><body>" + rich + "</body></html>"
    readonly property alias links: reader
    // The item Tab reaches for the marked link.
    readonly property alias linkFocus: linkStop

    // Where the marked link starts and ends, read again whenever the text lays out anew.
    readonly property rect markedFrom: linkText.placeOf(reader.markedStart, reader.marked, contentWidth, contentHeight)
    readonly property rect markedTo: linkText.placeOf(reader.markedEnd, reader.marked, contentWidth, contentHeight)
    // The marked link runs on into the next line.
    readonly property bool markedWraps: markedTo.y > markedFrom.y + markedFrom.height / 2

    // The layout's values are passed only so a binding reads the place again when they change.
    function placeOf(position, index, laidOutWidth, laidOutHeight) {
        return index < 0 || laidOutWidth <= 0 ? Qt.rect(0, 0, 0, 0) : linkText.positionToRectangle(position)
    }

    function reveal() {
        const view = KitFocusScroll.scrollView(linkStop)
        if (view !== null)
            KitFocusScroll.jump(view, KitFocusScroll.contentYShowing(view, linkStop))
    }

    function openMarked() {
        if (reader.marked >= 0)
            linkText.linkActivated(reader.markedHref)
    }

    readOnly: true
    wrapMode: TextEdit.WordWrap
    textFormat: TextEdit.RichText
    text: marked
    color: Desk.ink
    selectionColor: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.3)
    selectedTextColor: Desk.ink

    Accessible.role: Accessible.StaticText
    Accessible.name: reader.words
    Accessible.description: reader.marked < 0 ? "" : qsTr("Link: %1").arg(reader.markedWords)

    DeskTextLinks {
        id: reader
        document: linkText.textDocument
        keyItem: linkStop
    }

    HoverHandler { cursorShape: linkText.hoveredLink !== "" ? Qt.PointingHandCursor : (linkText.selectByMouse ? Qt.IBeamCursor : Qt.ArrowCursor) }

    // Over the marked link (its first line when it wraps): the keys' place in the text. It takes
    // no mouse, so clicks and selection reach the text beneath.
    Item {
        id: linkStop
        objectName: "linkTextLink"
        x: linkText.markedFrom.x
        y: linkText.markedFrom.y
        width: Math.max(1, (linkText.markedWraps ? linkText.width - linkText.rightPadding : linkText.markedTo.x) - linkText.markedFrom.x)
        height: Math.max(1, linkText.markedFrom.height)
        visible: reader.count > 0
        activeFocusOnTab: reader.count > 0
        // The window follows the focus from control to control; from link to link the focus
        // stays here, so the scroll view around is brought to the marked link from here.
        onYChanged: if (activeFocus) linkText.reveal()

        Accessible.role: Accessible.Link
        Accessible.name: reader.markedWords
        Accessible.description: qsTr("Link: %1").arg(reader.markedWords)
        Accessible.focusable: true
        Accessible.focused: activeFocus
        Accessible.onPressAction: linkText.openMarked()

        Keys.onReturnPressed: (event) => { event.accepted = true; linkText.openMarked() }
        Keys.onEnterPressed: (event) => { event.accepted = true; linkText.openMarked() }
        Keys.onSpacePressed: (event) => { event.accepted = true; linkText.openMarked() }
        // Tab never sticks here: past the last link (before the first) the next control takes over.
        Keys.onTabPressed: (event) => {
            event.accepted = true
            if (!reader.step(true))
                linkStop.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        }
        Keys.onBacktabPressed: (event) => {
            event.accepted = true
            if (!reader.step(false))
                linkStop.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        }

        DeskFocusRing {
            objectName: "focusRing"
            visible: linkStop.activeFocus
            cornerRadius: 3
            gap: 2
        }
    }

    // The rest of a wrapped link, on the line below.
    Item {
        x: linkText.leftPadding
        y: linkText.markedTo.y
        width: Math.max(1, linkText.markedTo.x - x)
        height: linkText.markedTo.height
        visible: linkStop.activeFocus && linkText.markedWraps
        DeskFocusRing { cornerRadius: 3; gap: 2 }
    }
}
