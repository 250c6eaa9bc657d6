import QtQuick 2.0

// Stands in for the page until its controls exist.
Item {
    id: equalizerSettings
    objectName: "equalizerSettings"

    anchors.fill: parent
}
