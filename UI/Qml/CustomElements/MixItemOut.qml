import QtQuick 2.0
import QtQuick.Window 2.2
import QmlAttributes 1.0

// One output column of the MIX page: the balance slider over the channel
// strip, and, while open, four wheels beside the strip.
Item {
    id: mixItemOut

    property int key
    property var levelObj
    property var panBalanceObj
    property var trebleObj
    property var bassObj
    property var delayObj
    property var limiterObj
    property real componentWidth: globalSizes.componentWidth
    property bool isOpen: false

    // The wheels' width, by which the column widens when it opens.
    readonly property real wheelWidth: Math.min(height / 4, componentWidth)
    // Out 2 of the Varne-14 and the Varne-8's only output open to the left.
    readonly property bool opensLeft: isVARNE8 || index === 1
    // Whether the user holds one of the column's parts, and whether a value
    // changing now is the user's own doing.
    property bool wheelHeld: false
    readonly property bool held: columnArea.pressed || channelStrip.held || balance.held || wheelHeld
    readonly property bool userChanging: channelStrip.userChanging || balance.userChanging

    function select() {
        outputSelectedIndex = outputSelectedIndex === index ? -1 : index
    }

    // A value shown by the column changed, by the user or by the mixer.
    function shownValueChanged() {
        var focusItem = mixItemOut.Window.activeFocusItem
        var typing = !!focusItem && (focusItem.objectName === "stripLevelText" || focusItem.objectName === "stripLabel")
        if (outputSelectedIndex !== index && !typing && selectionMayChange(mixItemOut))
            select()
    }

    onIsOpenChanged: {
        if (isOpen)
            rep_out.prevId = index
    }
    onHeldChanged: holdChanged(mixItemOut, held)

    Item {
        id: settingsPanel
        objectName: "outputSettingsPanel"
        x: mixItemOut.opensLeft ? 0 : stripColumn.width
        width: mixItemOut.isOpen ? mixItemOut.wheelWidth : 0
        height: parent.height

        MouseArea {
            anchors.fill: parent
        }

        Column {
            Repeater {
                model: [
                    { header: globalStrings.pMixChannelStripTREBLE, element: mixItemOut.trebleObj, suffix: globalStrings.pDb },
                    { header: globalStrings.pMixChannelStripBASS, element: mixItemOut.bassObj, suffix: globalStrings.pDb },
                    { header: globalStrings.pMixChannelStripDELAY, element: mixItemOut.delayObj, suffix: "m" },
                    { header: globalStrings.pMixChannelStripLIMITER, element: mixItemOut.limiterObj, suffix: "dBu" }
                ]
                delegate: Item {
                    width: settingsPanel.width
                    height: settingsPanel.height / 4

                    WheelControl {
                        objectName: "outputWheel_" + index
                        anchors.fill: parent
                        header: modelData.header
                        settingschannelstripcontrol: modelData.element
                        valueSuffix: modelData.suffix
                        onPSliderValueChanged: mixItemOut.shownValueChanged()
                        onHeldChanged: mixItemOut.wheelHeld = held
                    }

                    Separator {
                        anchors.top: parent.bottom
                        width: settingsPanel.width * 2 / 3
                        visible: index < 3 && settingsPanel.width > 0
                    }
                }
            }
        }
    }

    Item {
        id: stripColumn
        objectName: "outputStripColumn"
        x: mixItemOut.opensLeft ? settingsPanel.width : 0
        width: mixItemOut.componentWidth
        height: parent.height

        MouseArea {
            id: columnArea
            objectName: "outputColumnArea"
            anchors.fill: parent
            onClicked: mixItemOut.select()
        }

        Item {
            id: balanceContainer
            anchors.top: parent.top
            width: parent.width
            height: globalSizes.pPageControlPanSliderHeight

            Item {
                anchors.centerIn: parent
                width: parent.width * 0.75
                height: globalSizes.pInputPanSliderGripHeight

                PanBalanceElement {
                    id: balance
                    objectName: "outputBalance"
                    panbalanceelementcontrol: mixItemOut.panBalanceObj
                    onPSliderValueChanged: mixItemOut.shownValueChanged()
                }
            }
        }

        Separator {
            anchors.top: balanceContainer.bottom
        }

        ChannelStrip {
            id: channelStrip
            objectName: "outputStrip"
            anchors.top: balanceContainer.bottom
            width: parent.width
            height: parent.height - balanceContainer.height
            channelstripcontrol: mixItemOut.levelObj
            isChannelOut: true
            onPSliderValueChanged: mixItemOut.shownValueChanged()
            // A mute change closes whichever output column is open.
            onMuteValueChanged: {
                if (selectionMayChange(mixItemOut))
                    outputSelectedIndex = -1
            }
        }
    }

    Rectangle {
        id: verticalLine
        anchors.verticalCenter: parent.verticalCenter
        x: stripColumn.x
        width: globalSizes.pOnePixel
        height: parent.height - 2 * globalSizes.p10pix
        color: columnLineColor
    }
}
