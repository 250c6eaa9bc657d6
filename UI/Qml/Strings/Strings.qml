import QtQuick 2.0

Item {
    id: strings

    property string pMixChannelStripPriority: "Priority"
    property string pMixChannelStripAutomixing: "Automixing"
    property string pMixChannelStripTREBLE: "TREBLE"
    property string pMixChannelStripBASS: "BASS"
    property string pMixChannelStripLOWCUT: "LOW CUT"
    property string pMixChannelStripCOMPRESSOR: "COMPRESSOR"
    property string pMixChannelStripDELAY: "DELAY"
    property string pMixChannelStripLIMITER: "LIMITER"
    property string pDb: "dB"
    property string pQuit: "Quit"
    property string pCancel: "Cancel"
    property string pQuitMsg: "Quit Session?"
    property string pRestoreAll: "Restore All"
    property string pOnText: "ON"
    property string pOffText: "OFF"
}
