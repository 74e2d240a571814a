import QtQuick

// A Loader for a component bound to its file (`pragma ComponentBehavior: Bound`), which Qt 6.4's
// Loader refuses to make: while `active`, the slot makes `sourceComponent` filling the slot, in a
// focus scope as a Loader's item is; a new component is a new item. Without a size of its own the
// slot takes the item's implicit size.
FocusScope {
    id: slot

    property Component sourceComponent: null
    property bool active: true
    // The item made, or null.
    readonly property Item item: made

    property Item made: null

    implicitWidth: made ? made.implicitWidth : 0
    implicitHeight: made ? made.implicitHeight : 0

    Repeater {
        model: slot.active && slot.sourceComponent !== null ? 1 : 0
        delegate: slot.sourceComponent
        onItemAdded: (index, added) => {
            added.width = Qt.binding(() => slot.width)
            added.height = Qt.binding(() => slot.height)
            slot.made = added
        }
        onItemRemoved: (index, removed) => {
            if (slot.made === removed)
                slot.made = null
        }
    }
}
