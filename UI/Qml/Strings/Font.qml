import QtQuick 2.0
import QmlAttributes 1.0

Item {
    id: fonts

    property alias pFont_MainHeading: mainHeadingLoader.name
    property alias pFont_SubHeading: subHeadingLoader.name

    FontLoader {
        id: mainHeadingLoader
        source: "qrc:/fonts/Fonts/Dadu-Bold.otf"
    }

    FontLoader {
        id: subHeadingLoader
        source: "qrc:/fonts/Fonts/Calibri.ttf"
    }
}
