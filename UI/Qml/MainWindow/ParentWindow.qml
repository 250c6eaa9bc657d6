import QtQuick 2.0
import "../Strings" as Globals
import "../Screens"

// The view's root: the global font, colour, size and text objects, which every
// document below reaches by id, and the splash screen.
Item {
    id: parentWindow

    anchors.fill: parent

    Globals.Font {
        id: globalFonts
    }

    Globals.Colors {
        id: globalColors
    }

    Globals.Sizes {
        id: globalSizes
    }

    Globals.Strings {
        id: globalStrings
    }

    SplashScreen {
        id: splashScreen
        objectName: "splashScreen"
        anchors.fill: parent
    }
}
