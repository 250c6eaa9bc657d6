import QtQuick 2.0
import QmlAttributes 1.0

// One channel's level strip: label, level text, peak lamp, input-level bar,
// fader and mute button, over a ChannelStripControl. It reads the column's
// index and the page's selection state by name from the page it sits in.
Item {
    id: channelStrip

    property var channelstripcontrol
    property bool isChannelOut: false
    property bool isHeightSmall: true
    property double pSliderValue: channelstripcontrol ? channelstripcontrol.currentValue : 0
    property bool muteValue: channelstripcontrol ? channelstripcontrol.muteStatus : false
    property bool isDeviceEnabled: false
    // Whether the user holds the fader or the mute button, and whether the
    // value or mute state changing now is the user's own doing.
    readonly property bool held: fader.gripPressed || muteArea.pressed
    readonly property bool userChanging: fader.reporting || muteArea.clicking

    readonly property bool selected: isChannelOut
                                     ? outputSelectedIndex === index
                                     : (mMixControl.activeTab === "Digital" ? digitalMix.inputSelectedIndex
                                                                           : analogMix.inputSelectedIndex) === index
    readonly property string levelSuffix: " " + globalStrings.pDb

    // The level in dB that a fader value stands for. A value outside the
    // fader's range (the mixer's pattern admits more) is shown as the nearest end.
    function levelText(v) {
        var f = Math.max(fader.minValue, Math.min(fader.maxValue, Math.round(v)))
        if (f === 0)
            return "-oo" + levelSuffix
        if (f <= 18)
            return (-63 + 3 * (f - 1)) + levelSuffix
        return (f - 30) + levelSuffix
    }

    // The fader value of a typed level in dB.
    function faderValueOf(n) {
        if (n >= -63 && n <= -12)
            return Math.floor((n + 66) / 3)
        if (n > -12 && n <= 15)
            return n + 30
        return 0
    }

    function refreshAvailability() {
        isDeviceEnabled = channelstripcontrol ? channelstripcontrol.getSliderState(channelstripcontrol.channelNumber)
                                              : false
    }

    // Enter in the level text, and every change of the selection.
    function applyLevel() {
        levelInput.focus = false
        var typed = levelInput.text
        if (!isDeviceEnabled || typed === "" || typed.indexOf(" ") >= 0)
            return
        levelInput.text = typed + levelSuffix
        channelstripcontrol.onControlActive()
        var n = Number(typed)
        if (isNaN(n) || typed === "-")
            return
        channelstripcontrol.updateBargraphHeight(faderValueOf(n))
    }

    // Enter in the label, and the label becoming non-editable. Only a text the
    // user typed is applied, so that deselecting never renames a channel.
    function applyLabel() {
        if (!labelInput.edited)
            return
        // Left empty, the label comes back and the edit ends here.
        labelInput.focus = false
        var typed = labelInput.text
        if (!labelInput.edited || typed === "" || typed.indexOf(" ") >= 0)
            return
        var current = channelstripcontrol.label
        var blank = current.indexOf(" ")
        labelInput.edited = false
        channelstripcontrol.labelUpdated(typed + (blank >= 0 ? current.substring(blank) : current))
        labelInput.showLabel()
    }

    onPSliderValueChanged: {
        var text = levelText(pSliderValue)
        levelInput.focus = false
        levelInput.text = text
        fader.value = pSliderValue
    }
    onSelectedChanged: {
        if (!selected)
            applyLabel()
        applyLevel()
    }
    onChannelstripcontrolChanged: refreshAvailability()
    Component.onCompleted: {
        refreshAvailability()
        fader.value = pSliderValue
    }

    Connections {
        target: qQmlAttributes
        function onDeviceFlagsChanged() { channelStrip.refreshAvailability() }
    }

    Rectangle {
        id: labelBox
        objectName: "stripLabelBox"
        anchors.top: parent.top
        width: parent.width
        height: globalSizes.pPageControlInputHieght
        color: channelStrip.selected ? globalColors.pPageControlInputChannelLabelColor : globalColors.pNoColor

        TextInput {
            id: labelInput
            objectName: "stripLabel"

            // The user has emptied the text by focusing it and not yet applied it.
            property bool edited: false

            function showLabel() {
                text = Qt.binding(function() { return channelstripcontrol ? channelstripcontrol.label : "" })
            }

            anchors.fill: parent
            text: channelstripcontrol ? channelstripcontrol.label : ""
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            renderType: Text.NativeRendering
            font.family: globalFonts.pFont_MainHeading
            font.pixelSize: globalSizes.pHeaderTextSize
            color: channelStrip.selected ? globalColors.pMainTabBackgroundColor
                                         : globalColors.pPageControlInputChannelLabelColor
            readOnly: !channelStrip.selected
            enabled: channelStrip.selected
            activeFocusOnPress: channelStrip.selected
            validator: RegExpValidator { regExp: /[A-Za-z0-9]{0,10}/ }

            onActiveFocusChanged: {
                if (activeFocus) {
                    edited = true
                    text = ""
                } else if (text === "") {
                    edited = false
                    showLabel()
                }
            }
            onAccepted: channelStrip.applyLabel()
        }
    }

    Separator {
        anchors.top: labelBox.bottom
    }

    TextInput {
        id: levelInput
        objectName: "stripLevelText"
        anchors.top: labelBox.bottom
        anchors.topMargin: globalSizes.pOnePixel
        width: parent.width
        height: globalSizes.pPageControlInputHieght
        text: "-o" + channelStrip.levelSuffix
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        renderType: Text.NativeRendering
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        font.family: globalFonts.pFont_MainHeading
        font.pixelSize: globalSizes.pHeaderTextSize
        color: globalColors.pPageControlInputLevelLabelColor
        // A channel the model does not have takes no typed level either.
        readOnly: !channelStrip.isDeviceEnabled
        enabled: channelStrip.isDeviceEnabled
        activeFocusOnPress: channelStrip.isDeviceEnabled
        opacity: channelStrip.isDeviceEnabled ? 1 : 0.5
        // A whole number from -63 to 15, typed digit by digit.
        validator: RegExpValidator { regExp: /-?|-?[0-9]|1[0-5]|-[1-5][0-9]|-6[0-3]/ }

        onActiveFocusChanged: {
            if (activeFocus)
                text = ""
            else if (text === "")
                text = channelStrip.levelText(channelStrip.pSliderValue)
        }
        onAccepted: channelStrip.applyLevel()
    }

    Separator {
        anchors.top: levelInput.bottom
    }

    Item {
        id: faderArea
        objectName: "stripFaderArea"
        anchors.top: levelInput.bottom
        width: parent.width
        height: channelStrip.height - levelInput.height - labelBox.height - muteButton.height
        enabled: channelStrip.isDeviceEnabled
        opacity: channelStrip.isDeviceEnabled ? 1 : 0.5

        Rectangle {
            id: peakLamp
            objectName: "stripPeak"
            anchors.top: parent.top
            anchors.topMargin: globalSizes.pPageControlDangerTopMargin
            anchors.horizontalCenter: parent.horizontalCenter
            width: globalSizes.pPageControlDangerWidth
            height: globalSizes.pPageControlDangerHieght
            color: channelstripcontrol && channelstripcontrol.peakIndicator ? globalColors.pLevelIndicatorPeakColor
                                                                             : globalColors.pLevelIndicatorPlaceHolderColor
        }

        CustomSlider {
            id: fader
            objectName: "stripFader"
            anchors.top: peakLamp.bottom
            anchors.topMargin: globalSizes.pPageControlChannelStripTopMargin
            anchors.horizontalCenter: parent.horizontalCenter
            width: globalSizes.pInputSliderParentGripWidth
            height: channelStrip.isChannelOut || channelStrip.isHeightSmall
                    ? faderArea.height - muteButton.height - globalSizes.pPageControlToggleBtnHeight
                      - globalSizes.pPageControlChannelStripTopMargin
                    : faderArea.height - 4 * globalSizes.pPageControlToggleBtnHeight - muteButton.height
                      - globalSizes.pPageControlChannelStripTopMargin
            minValue: 0
            maxValue: 45
            stepValue: 1
            markingsVisible: false

            onControlPressed: channelstripcontrol.onControlActive()
            onCurrentValueChanged: channelstripcontrol.updateBargraphHeight(value)
        }

        Rectangle {
            id: inputLevelBar
            objectName: "stripInputLevel"
            anchors.bottom: fader.bottom
            anchors.right: fader.horizontalCenter
            anchors.rightMargin: globalSizes.pTabLeftMargin
            width: globalSizes.pInputSliderWidth
            height: (channelstripcontrol ? channelstripcontrol.inputLevel : 0) * fader.height
            gradient: Gradient {
                GradientStop { position: 0.0; color: globalColors.pPageControlLvlIndicatorGradientStartColor }
                GradientStop { position: 1.0; color: globalColors.pPageControlLvlIndicatorGradientEndColor }
            }
        }
    }

    Separator {
        anchors.top: faderArea.bottom
    }

    ImageToggleButton {
        id: muteButton
        objectName: "stripMute"
        anchors.top: faderArea.bottom
        width: parent.width
        height: globalSizes.pPageControlInputHieght
        enabled: channelStrip.isDeviceEnabled
        opacity: channelStrip.isDeviceEnabled ? 1 : 0.5
        isChecked: channelStrip.muteValue
        checkedSource: qQmlAttributes.getImage(QmlAttributes.AudioOff)
        unCheckedSource: qQmlAttributes.getImage(QmlAttributes.AudioOn)
        onControlPressed: channelstripcontrol.onControlActive()

        MouseArea {
            id: muteArea
            objectName: "stripMuteArea"
            anchors.fill: parent

            property bool clicking: false

            onPressed: muteButton.controlPressed()
            onClicked: {
                clicking = true
                channelstripcontrol.onMuteButtonClicked(channelStrip.muteValue)
                clicking = false
            }
        }
    }
}
