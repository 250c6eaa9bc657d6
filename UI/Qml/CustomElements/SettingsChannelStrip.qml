import QtQuick 2.0

// One equalizer band: its label, the scale and a vertical slider. Moving the
// slider sends the band's value; a value from the mixer only moves the grip.
Item {
    id: settingsChannelStrip
    objectName: "bandStrip_" + channel

    property var settingschannelstripcontrol
    property string scalePath
    property int pSliderValue: settingschannelstripcontrol ? settingschannelstripcontrol.currentValue : 0
    property int sliderMaxValue: settingschannelstripcontrol ? settingschannelstripcontrol.sliderMax : 0
    property int sliderMinValue: settingschannelstripcontrol ? settingschannelstripcontrol.sliderMin : 0
    property int sliderStepValue: settingschannelstripcontrol ? settingschannelstripcontrol.sliderStep : 1
    property int channel: settingschannelstripcontrol ? settingschannelstripcontrol.channelNumber : 0
    property bool isVARNE8: qQmlAttributes.isVARNE8
    property bool isDeviceEnabled: false

    // What the slider shows: the mixer may report beyond the slider's range,
    // and the slider shows the nearer end without taking that for a move.
    function shownValue() {
        return Math.max(Math.min(pSliderValue, Math.max(sliderMinValue, sliderMaxValue)),
                        Math.min(sliderMinValue, sliderMaxValue))
    }

    function updateDeviceEnabled() {
        isDeviceEnabled = settingschannelstripcontrol ? settingschannelstripcontrol.getSliderState(channel) : false
    }

    anchors.fill: parent

    onIsVARNE8Changed: updateDeviceEnabled()
    onPSliderValueChanged: slider.value = shownValue()
    Component.onCompleted: updateDeviceEnabled()

    Rectangle {
        id: stripBackground
        anchors.fill: parent
        color: globalColors.pBlackColor
    }

    Rectangle {
        id: stripFrame
        anchors.fill: parent
        color: globalColors.pPageControlInputBackgroundColor
        border.width: globalSizes.pOnePixel
        border.color: globalColors.pPageControlInputBorderColor
    }

    Text {
        id: bandLabel
        objectName: "bandLabel_" + channel
        width: parent.width
        height: globalSizes.pEqualizerSelectButtonHeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: settingschannelstripcontrol ? settingschannelstripcontrol.label : ""
        textFormat: Text.PlainText
        color: globalColors.pTextColor
        font.family: globalFonts.pFont_MainHeading
        font.pixelSize: globalSizes.pSecondaryTextSize
        maximumLineCount: 1
        elide: Text.ElideRight
        renderType: Text.NativeRendering
    }

    Separator {
        id: labelSeparator
        anchors.top: bandLabel.bottom
        width: bandLabel.width - 0.5 * globalSizes.p10PixWidth
    }

    Item {
        id: sliderArea
        anchors.top: bandLabel.bottom
        anchors.topMargin: bandLabel.height / 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width * 0.3
        height: parent.height - bandLabel.height

        Item {
            id: centreLine
            anchors.horizontalCenter: parent.horizontalCenter
            width: 1
            height: parent.height
        }

        Item {
            id: bandScale
            objectName: "bandScale_" + channel
            anchors.right: centreLine.left
            anchors.rightMargin: 1.5 * globalSizes.p10PixWidth
            width: 10
            height: sliderArea.height * 0.9
            enabled: settingsChannelStrip.isDeviceEnabled
            opacity: enabled ? 1 : 0.5

            Loader {
                id: scaleLoader
                anchors.fill: parent
                source: settingsChannelStrip.scalePath
            }
        }

        CustomSlider {
            id: slider
            objectName: "bandSlider_" + channel
            anchors.left: centreLine.right
            anchors.leftMargin: 1.5 * globalSizes.p10PixWidth
            width: 0.6 * globalSizes.p10PixWidth
            height: sliderArea.height * 0.9
            value: settingsChannelStrip.shownValue()
            minValue: settingsChannelStrip.sliderMinValue
            maxValue: settingsChannelStrip.sliderMaxValue
            stepValue: settingsChannelStrip.sliderStepValue
            enabled: settingsChannelStrip.isDeviceEnabled
            opacity: enabled ? 1 : 0.5

            // Only a value that differs from the one shown is the user's own;
            // the band would otherwise echo the mixer's report back to it.
            onCurrentValueChanged: {
                if (settingschannelstripcontrol && value !== settingsChannelStrip.shownValue())
                    settingschannelstripcontrol.onvalueChanged(value)
            }
        }
    }
}
