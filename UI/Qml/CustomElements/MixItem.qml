import QtQuick 2.0
import QtQuick.Window 2.2
import QmlAttributes 1.0

// One input column of the MIX page. Closed it shows the channel strip; open it
// widens and also shows the pan slider, the priority and auto-mixing buttons
// and four wheels. It opens on a click, and when one of its shown values
// changes while it is closed and its list is shown.
Rectangle {
    id: mixItem

    property int key
    property var levelObj
    property var trebleObj
    property var bassObj
    property var lowcutObj
    property var compressorObj
    property var priorityObj
    property var automixObj
    property var panBalanceObj
    property real componentWidth: globalSizes.componentWidth
    property bool isOpen: false
    // The input list (analogMix or digitalMix) the column belongs to.
    property var mixList

    // The wheels' width, by which the column widens when it opens.
    readonly property real wheelWidth: Math.min(height / 4, componentWidth)
    // The last column of each row opens its wheels to the left.
    readonly property bool opensLeft: isVARNE8 ? index === 5 : index > 9
    readonly property bool leftOpen: opensLeft && isOpen
    // Whether the user holds one of the column's parts, and whether a value
    // changing now is the user's own doing.
    property bool wheelHeld: false
    readonly property bool held: columnArea.pressed || channelStrip.held || panElement.held || priorityButton.held
                                 || automixButton.held || wheelHeld
    readonly property bool userChanging: channelStrip.userChanging || panElement.userChanging

    function select() {
        mixList.inputSelectedIndex = mixList.inputSelectedIndex === index ? -1 : index
    }

    // A value shown by the column changed, by the user or by the mixer. While
    // the user types a level or a label the selection stays: moving it would
    // apply a half-typed level.
    function shownValueChanged() {
        if (!isOpen && mixList && mixList.visible && !userIsTyping(mixItem.Window.activeFocusItem)
                && selectionMayChange(mixItem))
            select()
    }

    function userIsTyping(focusItem) {
        return !!focusItem && (focusItem.objectName === "stripLevelText" || focusItem.objectName === "stripLabel")
    }

    color: globalColors.pPageControlInputBackgroundColor
    border.color: globalColors.pPageControlInputBorderColor
    border.width: globalSizes.pOnePixel

    onIsOpenChanged: {
        if (isOpen)
            rep.prevId = index
    }
    onHeldChanged: holdChanged(mixItem, held)

    // Beneath the strip, so that the strip keeps its clicks where the panel
    // reaches under it.
    Item {
        id: settingsPanel
        objectName: "inputSettingsPanel"
        x: mixItem.leftOpen ? 0 : stripColumn.x + stripColumn.width
        width: mixItem.componentWidth
        height: parent.height
        visible: mixItem.isOpen

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: wheels
            Repeater {
                model: [
                    { header: globalStrings.pMixChannelStripTREBLE, element: mixItem.trebleObj, suffix: globalStrings.pDb },
                    { header: globalStrings.pMixChannelStripBASS, element: mixItem.bassObj, suffix: globalStrings.pDb },
                    { header: globalStrings.pMixChannelStripLOWCUT, element: mixItem.lowcutObj, suffix: "Hz" },
                    { header: globalStrings.pMixChannelStripCOMPRESSOR, element: mixItem.compressorObj, suffix: "dBu" }
                ]
                delegate: Item {
                    width: settingsPanel.width
                    height: settingsPanel.height / 4

                    WheelControl {
                        objectName: "inputWheel_" + index
                        width: mixItem.wheelWidth
                        height: parent.height
                        header: modelData.header
                        settingschannelstripcontrol: modelData.element
                        valueSuffix: modelData.suffix
                        onPSliderValueChanged: mixItem.shownValueChanged()
                        onHeldChanged: mixItem.wheelHeld = held
                    }

                    Separator {
                        anchors.top: parent.bottom
                        width: settingsPanel.width * 2 / 3
                        visible: index < 3
                    }
                }
            }
        }
    }

    Item {
        id: stripColumn
        objectName: "inputStripColumn"
        x: mixItem.leftOpen ? mixItem.width - width : 0
        width: mixItem.componentWidth
        height: parent.height

        MouseArea {
            id: columnArea
            objectName: "inputColumnArea"
            anchors.fill: parent
            enabled: panElement.isDeviceEnabled
            onClicked: mixItem.select()
        }

        Item {
            id: panContainer
            anchors.top: parent.top
            width: parent.width
            height: globalSizes.pPageControlPanSliderHeight
            visible: mixItem.isOpen

            Item {
                anchors.centerIn: parent
                width: parent.width * 0.75
                height: globalSizes.pInputPanSliderGripHeight

                PanBalanceElement {
                    id: panElement
                    objectName: "inputPan"
                    panbalanceelementcontrol: mixItem.panBalanceObj
                    onPSliderValueChanged: mixItem.shownValueChanged()
                }
            }
        }

        Separator {
            anchors.top: panContainer.bottom
            visible: mixItem.isOpen
        }

        ChannelStrip {
            id: channelStrip
            objectName: "inputStrip"
            y: mixItem.isOpen ? panContainer.height : 0
            width: parent.width
            height: parent.height - y
            channelstripcontrol: mixItem.levelObj
            isHeightSmall: !mixItem.isOpen
            onPSliderValueChanged: mixItem.shownValueChanged()
        }

        Item {
            id: priorityContainer
            anchors.bottom: automixContainer.top
            anchors.bottomMargin: globalSizes.p10pix
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.75
            height: globalSizes.pPageControlToggleBtnHeight
            visible: mixItem.isOpen

            SettingsOnOffButton {
                id: priorityButton
                objectName: "inputPriority"
                settingsonoffbuttoncontrol: mixItem.priorityObj
                onText: globalStrings.pMixChannelStripPriority
                offText: globalStrings.pMixChannelStripPriority
                buttonColor: globalColors.pPageControlInputTogglePriorityChkBgColor
                borderVisible: false
                onAutoMixingStatusChanged: mixItem.shownValueChanged()
            }
        }

        Item {
            id: automixContainer
            anchors.bottom: channelStrip.bottom
            anchors.bottomMargin: 61 * globalSizes.pOnePixel
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.75
            height: globalSizes.pPageControlToggleBtnHeight
            visible: mixItem.isOpen

            SettingsOnOffButton {
                id: automixButton
                objectName: "inputAutomix"
                settingsonoffbuttoncontrol: mixItem.automixObj
                onText: globalStrings.pMixChannelStripAutomixing
                offText: globalStrings.pMixChannelStripAutomixing
                buttonColor: globalColors.pPageControlInputToggleAutoMixChkBgColor
                borderVisible: false
                onAutoMixingStatusChanged: mixItem.shownValueChanged()
            }
        }
    }

    Rectangle {
        id: verticalLine
        anchors.verticalCenter: parent.verticalCenter
        x: mixItem.leftOpen ? stripColumn.x : stripColumn.x + stripColumn.width
        width: globalSizes.pOnePixel
        height: parent.height - 2 * globalSizes.p10pix
        color: columnLineColor
    }
}
