import QtQuick 2.0

// Stands in for the page until its controls exist.
Item {
    id: mixEnvironment
    objectName: "mixEnvironment"

    anchors.fill: parent
}
