import QtQuick 2.0

// An image that shows one of two sources. It takes no pointer input itself:
// its user lays a pointer area over it and emits controlPressed().
Item {
    id: imageToggleButton

    property string unCheckedSource: ""
    property string checkedSource: ""
    property bool isChecked: false

    signal controlPressed()

    Image {
        id: toggleImage
        objectName: "toggleImage"
        anchors.centerIn: parent
        width: imageToggleButton.height * 0.7
        height: width
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        source: imageToggleButton.isChecked ? imageToggleButton.checkedSource : imageToggleButton.unCheckedSource
    }
}
