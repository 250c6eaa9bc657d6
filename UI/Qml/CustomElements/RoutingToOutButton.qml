import QtQuick 2.0
import QtQuick.Controls 1.2
import QmlAttributes 1.0

// One cell of the ROUTE page's output columns.
Item {
    id: routingToOutButton
    objectName: "routingToOutButton"

    property var routingtooutbuttoncontrol
    property string buttonColor
    property bool routingStatus: routingtooutbuttoncontrol.buttonState
    property int channel: routingtooutbuttoncontrol.channelNumber
    // Asked when the cell is made, when its channel changes and when the
    // model flags change: a late Dante answer makes the Dante rows operable.
    property bool available: false
    // Until the mixer has reported the row, a click would build its routing
    // from a guess: the cell waits, dimmed like one the model lacks.
    readonly property bool operable: available && routingtooutbuttoncontrol.routingKnown

    function refreshAvailability() {
        available = routingtooutbuttoncontrol.getButtonState(channel)
    }

    onChannelChanged: refreshAvailability()
    Component.onCompleted: refreshAvailability()

    Connections {
        target: qQmlAttributes
        function onDeviceFlagsChanged() { routingToOutButton.refreshAvailability() }
    }

    Rectangle {
        id: button
        objectName: "routingToOutButtonRect"
        anchors.centerIn: parent
        width: parent.width / 2.4
        height: parent.height * 3 / 5
        enabled: routingToOutButton.operable
        opacity: enabled ? 1 : 0.5
        color: routingStatus ? buttonColor : globalColors.pNoColor
        border.color: globalColors.pButtonBorderColor

        Label {
            anchors.fill: parent

            Text {
                objectName: "routingToOutButtonText"
                anchors.fill: parent
                text: routingStatus ? globalStrings.pOnText : globalStrings.pOffText
                textFormat: Text.PlainText
                renderType: Text.NativeRendering
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: routingStatus ? globalColors.pRoutingButtonONTextColor : globalColors.pTextColor
                font.family: globalFonts.pFont_MainHeading
                font.pixelSize: globalSizes.pSecondaryTextSize
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        MouseArea {
            objectName: "routingToOutButtonArea"
            anchors.fill: parent
            enabled: routingToOutButton.operable
            onClicked: routingtooutbuttoncontrol.buttonClicked(routingStatus)
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: globalColors.pBorderColor
    }
}
