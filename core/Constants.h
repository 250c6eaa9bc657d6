/*
 * Collects the texts shared across the program: page names, resource paths, protocol prefixes and
 * commands, connection states and colours. Constants at namespace scope have internal linkage, so
 * the header can be included in many source files without duplicate definitions. The regular
 * expressions need construction at run time and are therefore reached through functions.
 */
#pragma once

#include <QRegularExpression>

// General constants. Plain character arrays are constant-initialised, so no
// table built from them depends on the order of static initialisation.
namespace Constants {

// Page names (keys of the page table)
constexpr char StorePresetPage[] = "Store / Preset";
// Used as a lookup key, so the capitals and the final full stop are part of the name.
constexpr char RoutingToRecPage[] = "ROUTING TO REC.";
constexpr char EqualizerPage[] = "EQUALIZER";

// QML documents
constexpr char ChannelStripQml[] = "qrc:/UI/Qml/CustomElements/ChannelStrip.qml";
// The "qrc:/" form is the URL that QML loads from; QFile would need the same path written with
// ":/" instead.
constexpr char SettingsChannelStripQml[] = "qrc:/UI/Qml/CustomElements/SettingsChannelStrip.qml";
constexpr char EqualizerSettingsQml[] = "qrc:/UI/Qml/Screens/EqualizerSettings.qml";
constexpr char TrebleBassSettingsScaleQml[] = "qrc:/UI/Qml/CustomElements/TrebleBassSettingsScale.qml";
constexpr char SettingsOnOffButtonQml[] = "qrc:/UI/Qml/CustomElements/SettingsOnOffButton.qml";
constexpr char PanBalanceElementQml[] = "qrc:/UI/Qml/CustomElements/PanBalanceElement.qml";
constexpr char RoutingToOutButtonQml[] = "qrc:/UI/Qml/CustomElements/RoutingToOutButton.qml";
constexpr char RoutingToOutElementQml[] = "qrc:/UI/Qml/CustomElements/RoutingToOutElement.qml";
constexpr char PresetElementQml[] = "qrc:/UI/Qml/CustomElements/PresetElement.qml";
constexpr char DiscoveredDevicesQml[] = "qrc:/UI/Qml/Screens/DiscoveredDevices.qml";

// Fonts and images
constexpr char HeadingFontPath[] = "qrc:/fonts/Fonts/Calibri Bold.ttf";
constexpr char SubHeadingFontPath[] = "qrc:/fonts/Fonts/Calibri.ttf";
constexpr char LogoImage[] = "qrc:/Images/Images/Zorvin-Logo.svg";
constexpr char SplashImage[] = "qrc:/Images/Images/splash.png";
constexpr char BusyImage[] = "qrc:/Images/Images/busy.png";
constexpr char FaderCapImage[] = "qrc:/Images/Images/FaderCap.svg";
constexpr char AudioOffImage[] = "qrc:/Images/Images/Audio-OFF.svg";
constexpr char AudioOnImage[] = "qrc:/Images/Images/Audio-ON.svg";
// The space belongs to the resource's name and must match the entry in the resource file exactly.
constexpr char CheckMarkPinkImage[] = "qrc:/Images/Images/Check Mark_Pink.svg";
constexpr char CheckMarkWhiteImage[] = "qrc:/Images/Images/Check Mark_White.svg";
constexpr char EditInputImage[] = "qrc:/Images/Images/Edit-Input BG.svg";
constexpr char ArrowCloseImage[] = "qrc:/Images/Images/Arrow-Close.svg";
constexpr char ArrowExpandImage[] = "qrc:/Images/Images/Arrow-Expand.svg";

// Equalizer band labels, bands 1 to 12
constexpr const char *BandLabels[12] = {"250Hz", "350Hz", "500Hz", "700Hz", "1.0KHz", "1.4KHz",
                                        "2.0KHz", "2.8KHz", "4.0KHz", "5.6KHz", "8.0KHz", "11.3KHz"};

// Device protocol prefixes
constexpr char SettingsPrefix[] = "KV3T7EN";
constexpr char InputLevelPrefix[] = "KV3T7CS";
constexpr char RoutingPrefix[] = "KV3T7RT";
// Extends RoutingPrefix by one letter, so a line that starts with this also starts with the
// shorter prefix. PresetCommandPrefix and PresetPrefix are related in the same way.
constexpr char RoutingCommandPrefix[] = "KV3T7RTO";
constexpr char PresetPrefix[] = "KV3T7PR";
constexpr char PresetCommandPrefix[] = "KV3T7PRE";
constexpr char RemoteControlPrefix[] = "KV3T7DR";

// Response patterns, compiled once on first use
const QRegularExpression &settingsPattern();
// The reference is to a function-local static, so it stays valid after the call and callers need
// no copy.
const QRegularExpression &routingPattern();
const QRegularExpression &presetPattern();
const QRegularExpression &remoteControlPattern();

// Connection-state texts
constexpr char Connecting[] = "Connecting";
constexpr char Connected[] = "Connected";
// Written without a space and compared as exact text. ErrorPopUpControl counts any text it does
// not recognise as connected, so the link must report precisely this spelling.
constexpr char ConnectionLost[] = "ConnectionLost";

// Fixed command lines
constexpr char RequestInputLevels[] = "KV3T7CS1=0\r";
constexpr char ReleaseInputLevels[] = "KV3T7CS1=0\r";
// Each fixed command carries its own closing carriage return. A question mark asks for a value,
// while an equals sign is followed by the value to set.
constexpr char QueryDanteChannel[] = "KV3T7EN21?\r";
constexpr char SelectPresetType8[] = "KV3T7EN13=15\r";
constexpr char QueryActiveOutput[] = "KV3T7EN14?\r";
constexpr char RemoteControlRequest[] = "KV3T7DRI=1\r";

// Colours
constexpr const char *Colors[12] = {"#c0bdbf", "#ffffff", "#222323", "#e5e5e4", "#2d2d2d", "#58595b",
                                    "#060a0c", "#e9e8e8", "#d23c55", "#9c4599", "#315ea9", "#0aa779"};

} // namespace Constants
