import QtQuick 2.0
import QmlAttributes 1.0

// An on/off button over a SettingsOnOffButtonControl (priority, auto-mixing,
// routing to Rec or USB).
Item {
    id: settingsOnOffButton

    property var settingsonoffbuttoncontrol
    property string buttonColor
    property string onText
    property string offText
    property bool borderVisible: true
    property bool autoMixingStatus: settingsonoffbuttoncontrol ? settingsonoffbuttoncontrol.buttonState : false
    // Asked when the button is created and again when the model flags change.
    property bool isDeviceEnabled: false
    readonly property bool held: buttonArea.pressed

    function refreshAvailability() {
        isDeviceEnabled = settingsonoffbuttoncontrol
                ? settingsonoffbuttoncontrol.getButtonState(settingsonoffbuttoncontrol.channelNumber) : false
    }

    anchors.fill: parent

    Component.onCompleted: refreshAvailability()

    Connections {
        target: qQmlAttributes
        function onDeviceFlagsChanged() { settingsOnOffButton.refreshAvailability() }
    }

    Rectangle {
        id: buttonRect
        objectName: "onOffButtonRect"
        anchors.centerIn: parent
        width: settingsOnOffButton.borderVisible ? settingsOnOffButton.width / 2.4 : settingsOnOffButton.width
        height: settingsOnOffButton.borderVisible ? settingsOnOffButton.height * 3 / 5 : settingsOnOffButton.height
        color: settingsOnOffButton.autoMixingStatus ? settingsOnOffButton.buttonColor : globalColors.pNoColor
        border.color: globalColors.pButtonBorderColor
        border.width: settingsOnOffButton.borderVisible || !settingsOnOffButton.autoMixingStatus ? globalSizes.pOnePixel : 0
        opacity: settingsOnOffButton.isDeviceEnabled ? 1 : 0.5

        Text {
            id: caption
            objectName: "onOffButtonText"
            anchors.fill: parent
            text: settingsOnOffButton.autoMixingStatus ? settingsOnOffButton.onText : settingsOnOffButton.offText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: settingsOnOffButton.autoMixingStatus ? globalColors.pRoutingButtonONTextColor
                                                        : globalColors.pTextColor
            font.family: globalFonts.pFont_MainHeading
            font.pixelSize: globalSizes.pSecondaryTextSize
            maximumLineCount: 1
            elide: Text.ElideRight
            renderType: Text.NativeRendering
        }

        MouseArea {
            id: buttonArea
            objectName: "onOffButtonArea"
            anchors.fill: parent
            enabled: settingsOnOffButton.isDeviceEnabled
            onClicked: {
                settingsonoffbuttoncontrol.onControlActive()
                settingsonoffbuttoncontrol.buttonClicked(settingsOnOffButton.autoMixingStatus)
            }
        }
    }

    Rectangle {
        id: bottomLine
        anchors.bottom: parent.bottom
        width: parent.width
        height: globalSizes.pOnePixel
        color: globalColors.pBorderColor
        visible: settingsOnOffButton.borderVisible
    }
}
