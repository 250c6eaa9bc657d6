import QtQuick 2.0

// A thin line between the parts of a column; its user anchors its top.
Rectangle {
    id: separator

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: globalSizes.pPageControlSepartorWidth
    height: 2 * globalSizes.pOnePixel
    color: globalColors.pPageControlInputBorderColor
    opacity: 0.4
}
