import QtQuick 2.4
import QmlAttributes 1.0

// One SAVE, LOAD or reset cell of the PRESETS table. The button acts on the
// press; a stored preset's SAVE cell shows the stored mark on a clear button.
Item {
    id: presetElement
    objectName: ["", "saveCell_", "loadCell_", "resetCell_"][pPresetOption] + channel

    property var presetelementcontrol
    property bool pConfigState: presetelementcontrol ? presetelementcontrol.configState : false
    property int channel: presetelementcontrol ? presetelementcontrol.channelNumber : 0
    property bool pButtonState: presetelementcontrol ? presetelementcontrol.buttonState : false
    property int pPresetOption: presetelementcontrol ? presetelementcontrol.presetOption : 0
    property bool pButtonEnable: presetelementcontrol ? presetelementcontrol.buttonEnable : false
    property string buttonColor
    property string buttonTextOn
    property string buttonTextOff

    enabled: presetelementcontrol ? presetelementcontrol.getButtonState(channel) : false

    Rectangle {
        id: background
        anchors.fill: parent
        color: globalColors.pNoColor
    }

    Item {
        id: statusArea
        visible: pPresetOption === 1
        anchors.left: parent.left
        anchors.right: button.left
        height: parent.height

        Image {
            id: storedMark
            objectName: "storedMark"
            anchors.centerIn: parent
            width: statusArea.width / 4
            height: width
            visible: pConfigState
            source: qQmlAttributes.getImage(QmlAttributes.PresetLoaded)
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
    }

    Rectangle {
        id: button
        objectName: "presetButton"
        anchors.centerIn: parent
        width: parent.width / 2.4
        height: parent.height * 3 / 5
        color: pButtonState ? buttonColor : globalColors.pNoColor
        border.width: 1
        border.color: globalColors.pButtonBorderColor
        enabled: pButtonEnable
        opacity: enabled ? 1 : 0.5

        states: State {
            name: "stored"
            when: pConfigState
            PropertyChanges { target: button; color: "transparent" }
        }
        transitions: Transition {
            to: "stored"
            enabled: pPresetOption === 1
            ColorAnimation { duration: 2000 }
        }

        Text {
            id: buttonText
            objectName: "presetButtonText"
            anchors.fill: parent
            text: pButtonState ? buttonTextOn : buttonTextOff
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: pButtonState ? globalColors.pRoutingButtonONTextColor : globalColors.pTextColor
            font.family: globalFonts.pFont_MainHeading
            font.pixelSize: globalSizes.pSecondaryTextSize
            elide: Text.ElideRight
            renderType: Text.NativeRendering
        }

        MouseArea {
            id: buttonMouseArea
            anchors.fill: parent
            onPressed: presetelementcontrol.buttonClicked()
        }
    }

    Rectangle {
        id: bottomLine
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: globalColors.pBorderColor
    }
}
