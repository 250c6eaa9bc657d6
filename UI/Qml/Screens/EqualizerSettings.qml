import QtQuick 2.4
import EqualizerSettingsControl 1.0
import QmlAttributes 1.0
import "../CustomElements"

// The EQUALIZER page: two output-select buttons over the bands of the
// selected output (on the Varne-8, the selected half of its one equalizer).
// The lit button and the bands shown both follow the control's selected
// output, so a drag always starts from the values of the output it changes.
Item {
    id: equalizerSettings
    objectName: "equalizerSettings"

    property bool pOut1buttonstate: equalizersettingscontrol.out1ButtonState
    property bool isVARNE8: qQmlAttributes.isVARNE8
    // Both buttons alike, wide enough for the longer name ("Equalizer High").
    readonly property real selectButtonWidth: Math.max(globalSizes.pEqualizerSelectButtonWidth,
                                                       out1button.textFitWidth, out2button.textFitWidth)

    function bandModel(out1) {
        if (out1)
            return isVARNE8 ? equalizersettingscontrol.getOut1Model8() : equalizersettingscontrol.getOut1Model()
        return isVARNE8 ? equalizersettingscontrol.getOut2Model8() : equalizersettingscontrol.getOut2Model()
    }

    anchors.fill: parent

    onVisibleChanged: equalizersettingscontrol.pageVisibilityChanged(visible)
    Component.onCompleted: equalizersettingscontrol.pageVisibilityChanged(visible)
    // Ends the subscriptions before the control goes.
    Component.onDestruction: equalizersettingscontrol.pageVisibilityChanged(false)

    Rectangle {
        id: background
        anchors.fill: parent
        color: "black"
    }

    EqualizerSettingsControl {
        id: equalizersettingscontrol
        objectName: "equalizerSettingsControl"
    }

    Item {
        id: selectionButtonRow
        objectName: "selectionButtonRow"
        width: parent.width
        height: globalSizes.pEqualizerSelectButtonHeight

        EqualizerSelectButton {
            id: out1button
            objectName: "out1button"
            anchors.left: parent.left
            anchors.leftMargin: globalSizes.p10PixWidth
            anchors.verticalCenter: parent.verticalCenter
            width: equalizerSettings.selectButtonWidth
            height: selectionButtonRow.height - 0.8 * globalSizes.p10pix
            buttonText: equalizerSettings.isVARNE8 ? "Equalizer Low" : "Output 1"
            on: equalizerSettings.pOut1buttonstate
            onButtonClicked: equalizersettingscontrol.onAdjustOut1Clicked()
            onRestoreAll: equalizersettingscontrol.restoreAllOut1()
        }

        EqualizerSelectButton {
            id: out2button
            objectName: "out2button"
            anchors.left: out1button.right
            anchors.leftMargin: globalSizes.p10PixWidth
            anchors.verticalCenter: parent.verticalCenter
            width: equalizerSettings.selectButtonWidth
            height: out1button.height
            buttonText: equalizerSettings.isVARNE8 ? "Equalizer High" : "Output 2"
            on: !equalizerSettings.pOut1buttonstate
            onButtonClicked: equalizersettingscontrol.onAdjustOut2Clicked()
            onRestoreAll: equalizersettingscontrol.restoreAllOut2()
        }
    }

    ListView {
        id: list
        objectName: "bandList"
        anchors.top: selectionButtonRow.bottom
        anchors.topMargin: 0.5 * globalSizes.p10pix
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * globalSizes.p10PixWidth
        height: parent.height - 1.5 * selectionButtonRow.height
        orientation: ListView.Horizontal
        interactive: false
        opacity: enabled ? 1 : 0.7
        model: equalizerSettings.bandModel(equalizerSettings.pOut1buttonstate)

        delegate: Item {
            id: bandCell
            width: list.width / (equalizerSettings.isVARNE8 ? 6 : 12)
            height: list.height

            Loader {
                id: bandLoader
                anchors.fill: parent
                Component.onCompleted: setSource(modelData.viewPath, {
                    "settingschannelstripcontrol": modelData,
                    "scalePath": qQmlAttributes.getPagePath(QmlAttributes.TrebleBassSettingScale)
                })
            }
        }
    }
}
