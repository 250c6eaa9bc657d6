import QtQuick 2.0
import QtQuick.Controls 1.2

// A row of text tabs. When activePage is set, the current tab gets its page,
// created once in mainWindowEnvironment and afterwards only shown or hidden.
Item {
    id: tabBar

    property string activeTab
    property var tabModel
    property string activePage

    signal tabClicked(string tab)
    signal tabChanged(string tab)

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    onActivePageChanged: {
        var current = mainTabButtons.currentItem
        if (!current || current.screenObject || activePage === "")
            return
        var component = Qt.createComponent(activePage)
        // Completed before this handler returns, so the page exists at once.
        var incubator = component.incubateObject(mainWindowEnvironment, {}, Qt.Asynchronous)
        if (!incubator) {
            console.warn(component.errorString())
            return
        }
        incubator.forceCompletion()
        current.screenObject = incubator.object
    }

    ListView {
        id: mainTabButtons
        objectName: "tabList"
        anchors.fill: parent
        model: tabModel
        orientation: ListView.Horizontal
        interactive: false
        currentIndex: 0

        onCurrentIndexChanged: tabBar.tabChanged(tabBar.activeTab)
        Component.onCompleted: currentIndexChanged()

        delegate: Item {
            id: tabDelegate
            objectName: "tab_" + modelData

            property var screenObject
            property bool screenObjectVisiblity: modelData === tabBar.activeTab

            height: mainTabButtons.height
            width: tabText.implicitWidth + globalSizes.pTabWidthOffset

            onScreenObjectVisiblityChanged: {
                if (screenObjectVisiblity)
                    mainTabButtons.currentIndex = index
                if (screenObject)
                    screenObject.visible = screenObjectVisiblity
            }

            Text {
                id: tabText
                anchors.centerIn: parent
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: globalSizes.pHeaderTextSize
                font.family: globalFonts.pFont_MainHeading
                renderType: Text.NativeRendering
                color: tabDelegate.screenObjectVisiblity ? globalColors.pWhiteColor : globalColors.pMainTabTextColor
            }

            Rectangle {
                id: tabFrame
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: parent.height * 0.8
                color: globalColors.pNoColor
                border.width: 1
                border.color: tabDelegate.screenObjectVisiblity ? globalColors.pWhiteColor : globalColors.pNoColor
            }

            MouseArea {
                id: tabMouseArea
                anchors.fill: parent
                onClicked: {
                    tabBar.tabClicked(modelData)
                    mainTabButtons.currentIndex = index
                }
            }
        }
    }
}
