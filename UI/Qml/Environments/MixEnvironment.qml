import QtQuick 2.0
import QtQuick.Controls 1.2
import MixControl 1.0
import QmlAttributes 1.0
import "../CustomElements"

// The MIX page: the sub-tab bar, the analog and the digital list of input
// columns, and the output panel at the right. Each list has at most one open
// column and the output panel at most one; opening an input column closes the
// open output column and the other way round. The layout of every column
// follows from the selection indices alone.
Item {
    id: mixEnvironment
    objectName: "mixEnvironment"

    property int outputSelectedIndex: -1
    property bool isVARNE8: qQmlAttributes.isVARNE8
    readonly property var outModel: isVARNE8 ? mMixControl.getOutModel8() : mMixControl.getOutModel()
    property real mixComponentWidth: Math.max(globalSizes.componentWidth,
                                              (width - 3 * globalSizes.p10pix)
                                              / ((isVARNE8 ? 6 : 12) + outModel.length))
    // The Varne-8's open output widens the panel by componentPopupWidth, or
    // by its wheels' width when that is more (a large window): a quarter of
    // the column's height, at most its strip's width, as MixItemOut has it.
    readonly property real varne8OutputGrowth: Math.max(globalSizes.componentPopupWidth,
                                                        Math.min(height / 4, mixComponentWidth))
    // The Varne-8's input columns keep to what the panel leaves them: one
    // column fewer shows while the output is open and the panel is wider.
    readonly property real varne8InputWidth: Math.min(mixComponentWidth, inputFlow.width / (outputHides(5) ? 5 : 6))
    readonly property var tabNames: isVARNE8 ? mMixControl.mTabButtonNames8() : mMixControl.mTabButtonNames()
    readonly property bool digitalShown: isDigital(mMixControl.activeTab)
    // The input list of the shown sub-tab.
    readonly property var shownMix: digitalShown ? digitalMix : analogMix
    readonly property string columnLineColor: "#787878"
    // The column one of whose parts the user holds (a grip, a knob, a
    // button), or null.
    property var heldColumn: null

    function isDigital(tab) {
        return tab === "Digital"
    }

    // Whether the open column I of the analog list hides column j: on the
    // Varne-14 the open column takes the full height and two grid columns,
    // its own and the next (for the last grid column, the previous one).
    function analogHides(open, j) {
        if (open === -1 || j === open)
            return false
        if (isVARNE8)
            return rowHides(open, j)
        var grid = Math.floor(open / 2)
        var neighbour = grid < 5 ? grid + 1 : grid - 1
        return Math.floor(j / 2) === grid || Math.floor(j / 2) === neighbour
    }

    // In a row of six the open column takes its right neighbour's place (the
    // last column its left neighbour's).
    function rowHides(open, j) {
        return open !== -1 && j === (open < 5 ? open + 1 : 4)
    }

    // On the Varne-8 an open output column takes the place of input column 5.
    function outputHides(j) {
        return isVARNE8 && outputSelectedIndex !== -1 && j === 5
    }

    // An input column has opened: the output column closes.
    function inputOpened(i) {
        if (outputSelectedIndex !== -1 && i !== -1) {
            rep_out.prevId = outputSelectedIndex
            outputSelectedIndex = -1
        }
    }

    function holdChanged(column, held) {
        if (held)
            heldColumn = column
        else if (heldColumn === column)
            heldColumn = null
    }

    // While the user holds a part of a column, only that part's own change
    // may open or close a column: a mixer report would re-lay the flow under
    // the pointer and could hide the held column.
    function selectionMayChange(column) {
        return heldColumn === null || (heldColumn === column && column.userChanging)
    }

    function closeInput(list) {
        if (list.inputSelectedIndex !== -1) {
            rep.prevId = list.inputSelectedIndex
            list.inputSelectedIndex = -1
        }
    }

    anchors.fill: parent

    onOutputSelectedIndexChanged: {
        if (outputSelectedIndex !== -1)
            closeInput(shownMix)
    }
    onVisibleChanged: mMixControl.pageVisibilityChanged(visible)
    Component.onCompleted: mMixControl.pageVisibilityChanged(visible)
    Component.onDestruction: mMixControl.pageVisibilityChanged(false)

    MixControl {
        id: mMixControl
        objectName: "mixControl"

        // On the Varne-8 a sub-tab switch with no output open closes the open
        // column of the list that is shown now.
        onActiveTabChanged: {
            if (!isVARNE8 || outputSelectedIndex !== -1)
                return
            if (isDigital(activeTab))
                closeInput(digitalMix)
            else
                closeInput(analogMix)
        }
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: globalColors.pPageControlInputBackgroundColor
    }

    Item {
        id: topBar
        width: parent.width
        height: globalSizes.pTabBarHeight

        TabBar {
            id: mixTabBar
            objectName: "mixTabBar"
            anchors.left: parent.left
            anchors.leftMargin: globalSizes.pTabLeftMargin
            anchors.right: parent.right
            height: parent.height
            tabModel: mixEnvironment.tabNames
            // The tab of the list that is shown.
            activeTab: mixEnvironment.tabNames[mixEnvironment.digitalShown ? 1 : 0]
            onTabClicked: mMixControl.buttonClicked(tab)
        }
    }

    Item {
        id: inputArea
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: rect.left

        Rectangle {
            id: analogMix
            objectName: "analogMix"

            property int inputSelectedIndex: -1

            anchors.fill: parent
            color: globalColors.pPageControlInputBackgroundColor
            visible: !mixEnvironment.digitalShown
            onInputSelectedIndexChanged: mixEnvironment.inputOpened(inputSelectedIndex)

            Flow {
                id: inputFlow
                objectName: "inputFlow"
                anchors.fill: parent
                anchors.topMargin: globalSizes.pPageControlDangerWidth
                anchors.leftMargin: globalSizes.p10pix
                flow: Flow.TopToBottom

                Repeater {
                    id: rep

                    property int prevId: -1

                    model: isVARNE8 ? mMixControl.getInModel8() : mMixControl.getInModel()
                    delegate: MixItem {
                        objectName: "analogColumn_" + index
                        key: modelData
                        mixList: analogMix
                        isOpen: analogMix.inputSelectedIndex === index
                        levelObj: mMixControl.getLevelObject(key)
                        trebleObj: mMixControl.getTrebleObject(key)
                        bassObj: mMixControl.getBassObject(key)
                        lowcutObj: mMixControl.getLowcutObject(key)
                        compressorObj: mMixControl.getCompressorObject(key)
                        priorityObj: mMixControl.getPriorityObject(key)
                        automixObj: mMixControl.getAutomixObject(key)
                        panBalanceObj: mMixControl.getPanBalanceObject(key)
                        componentWidth: isVARNE8 ? varne8InputWidth : inputFlow.width / 6
                        width: componentWidth + (isOpen ? wheelWidth : 0)
                        height: isVARNE8 || isOpen ? inputFlow.height : inputFlow.height / 2
                        visible: !analogHides(analogMix.inputSelectedIndex, index) && !outputHides(index)
                    }
                }
            }
        }

        Rectangle {
            id: digitalMix
            objectName: "digitalMix"

            property int inputSelectedIndex: -1

            anchors.fill: parent
            color: globalColors.pPageControlInputBackgroundColor
            visible: mixEnvironment.digitalShown
            onInputSelectedIndexChanged: mixEnvironment.inputOpened(inputSelectedIndex)

            Flow {
                id: digitalInputFlow
                objectName: "digitalInputFlow"
                anchors.fill: parent
                anchors.topMargin: globalSizes.pPageControlDangerWidth
                anchors.leftMargin: globalSizes.p10pix
                flow: Flow.TopToBottom

                Repeater {
                    id: digitalInputFlow_rep
                    model: isVARNE8 ? mMixControl.getDigitalInModel8() : mMixControl.getDigitalInModel()
                    delegate: MixItem {
                        objectName: "digitalColumn_" + index
                        key: modelData
                        mixList: digitalMix
                        isOpen: digitalMix.inputSelectedIndex === index
                        levelObj: mMixControl.getLevelObject(key)
                        trebleObj: mMixControl.getTrebleObject(key)
                        bassObj: mMixControl.getBassObject(key)
                        lowcutObj: mMixControl.getLowcutObject(key)
                        compressorObj: mMixControl.getCompressorObject(key)
                        priorityObj: mMixControl.getPriorityObject(key)
                        automixObj: mMixControl.getAutomixObject(key)
                        panBalanceObj: mMixControl.getPanBalanceObject(key)
                        componentWidth: isVARNE8 ? varne8InputWidth : inputFlow.width / 6
                        width: componentWidth + (isOpen ? wheelWidth : 0)
                        height: inputFlow.height
                        visible: !rowHides(digitalMix.inputSelectedIndex, index) && !outputHides(index)
                    }
                }
            }
        }
    }

    Rectangle {
        id: rect
        objectName: "outputPanel"
        anchors.right: parent.right
        anchors.top: parent.top
        height: parent.height
        width: (isVARNE8 ? mixComponentWidth : 2 * mixComponentWidth) + 2 * globalSizes.p10pix
               + (outputHides(5) ? varne8OutputGrowth : 0)
        color: globalColors.pPageControlInputBackgroundColor
        border.color: globalColors.pPageControlInputBorderColor
        border.width: globalSizes.pOnePixel

        Flow {
            anchors.fill: parent

            Repeater {
                id: rep_out

                property int prevId: -1

                model: mixEnvironment.outModel
                delegate: MixItemOut {
                    objectName: "outputColumn_" + index
                    key: modelData
                    isOpen: outputSelectedIndex === index
                    levelObj: mMixControl.getLevelObject(key)
                    panBalanceObj: mMixControl.getPanBalanceObject(key)
                    trebleObj: mMixControl.getTrebleObject(key)
                    bassObj: mMixControl.getBassObject(key)
                    delayObj: mMixControl.getDelayObject(key)
                    limiterObj: mMixControl.getLimiterObject(key)
                    componentWidth: isVARNE8 ? mixComponentWidth : rect.width / 2
                    width: isOpen ? componentWidth + wheelWidth : (isVARNE8 ? rect.width : rect.width / 2)
                    height: mixEnvironment.height
                    // On the Varne-14 an open output takes the other one's place.
                    visible: outputSelectedIndex === -1 || outputSelectedIndex === index
                }
            }
        }
    }
}
