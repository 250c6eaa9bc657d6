/*
 * CommandGenerator subscribes to ten of these keys and publishes SendResponse itself. The texts
 * must stay distinct: two equal ones would share a relay, and slots would cast messages to a type
 * they are not.
 */
#pragma once

// Bus keys on which the user interface and the command generator meet.
namespace PublishKeys {
constexpr char ChangedLevel[] = "changedlevel";
constexpr char ChangedMuteStatus[] = "changedmutestatus";
constexpr char GetRoutingStatus[] = "getroutingstatus";
constexpr char UpdatedRoutingValues[] = "updatedroutingvalues";
constexpr char GetPresetStatus[] = "getpresetstatus";
constexpr char LoadPreset[] = "loadpreset";
constexpr char DeletePreset[] = "deletepreset";
constexpr char SavePreset[] = "savepreset";
constexpr char FactoryReset[] = "factoryreset";
constexpr char ActiveOutput[] = "activeoutput";
constexpr char SendResponse[] = "sendresponse";
constexpr char PresetStateChanged[] = "presetstatechanged";
constexpr char ChangedRoute[] = "changedroute";
constexpr char SettingValue[] = "settingvalue";
} // namespace PublishKeys
