import QtQuick 2.0
import QmlAttributes 1.0

// The pan (input) or balance (output) slider of one channel, with its "L" and
// "R" captions, over a PanBalanceElementControl.
Item {
    id: panBalanceElement

    property var panbalanceelementcontrol
    property int pSliderValue: panbalanceelementcontrol ? panbalanceelementcontrol.currentValue : 0
    property bool isDeviceEnabled: false
    // Whether the user holds the grip, and whether the value changing now is
    // the user's own doing.
    readonly property bool held: panSlider.gripPressed
    readonly property bool userChanging: panSlider.reporting

    function refreshAvailability() {
        isDeviceEnabled = panbalanceelementcontrol
                ? panbalanceelementcontrol.getSliderState(panbalanceelementcontrol.channelNumber) : false
    }

    anchors.fill: parent

    onPSliderValueChanged: panSlider.value = pSliderValue
    onPanbalanceelementcontrolChanged: refreshAvailability()
    Component.onCompleted: {
        refreshAvailability()
        panSlider.value = pSliderValue
    }

    Connections {
        target: qQmlAttributes
        function onDeviceFlagsChanged() { panBalanceElement.refreshAvailability() }
    }

    Item {
        id: content
        anchors.centerIn: parent
        width: parent.width
        height: parent.height

        PanBalanceElementSlider {
            id: panSlider
            objectName: "panSlider"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.7
            height: parent.height
            minValue: panbalanceelementcontrol ? panbalanceelementcontrol.sliderMin : 0
            maxValue: panbalanceelementcontrol ? panbalanceelementcontrol.sliderMax : 1
            stepValue: panbalanceelementcontrol ? panbalanceelementcontrol.sliderStep : 1
            sliderLeftPanColor: globalColors.pInputPanSliderLeftColor
            sliderRightPanColor: globalColors.pInputPanSliderRightColor
            markingsVisible: false
            enabled: panBalanceElement.isDeviceEnabled
            opacity: panBalanceElement.isDeviceEnabled ? 1 : 0.5

            onControlPressed: panbalanceelementcontrol.onControlActive()
            onCurrentValueChanged: panbalanceelementcontrol.onValueChanged(value)
        }

        Item {
            id: leftCaption
            objectName: "panLeftCaption"
            anchors.right: panSlider.left
            anchors.rightMargin: width / 4
            width: parent.width * 0.1
            height: parent.height

            Text {
                anchors.fill: parent
                text: "L"
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                color: globalColors.pPageControlInputControlColor
                font.family: globalFonts.pFont_MainHeading
                font.pixelSize: globalSizes.pBasicTextSize
                renderType: Text.NativeRendering
            }
        }

        Item {
            id: rightCaption
            objectName: "panRightCaption"
            anchors.left: panSlider.right
            width: parent.width * 0.1
            height: parent.height
            enabled: panBalanceElement.isDeviceEnabled
            opacity: panBalanceElement.isDeviceEnabled ? 1 : 0.5

            Text {
                anchors.fill: parent
                text: "R"
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                color: globalColors.pPageControlInputControlColor
                font.family: globalFonts.pFont_MainHeading
                font.pixelSize: globalSizes.pBasicTextSize
                renderType: Text.NativeRendering
            }
        }
    }

    // An unavailable channel's pan takes no clicks or drags at all.
    MouseArea {
        id: blocker
        objectName: "panBlocker"
        anchors.fill: parent
        enabled: !panBalanceElement.isDeviceEnabled
    }
}
