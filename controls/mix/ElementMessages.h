#pragma once

#include "controls/mix/ChannelMaps.h"

#include <QtGlobal>

// What every element publishes for the command generator: the selection of
// its setting type, and a value or mute state for its channel. A channel the
// connected model does not have sends nothing.
namespace ElementMessages {

// "KV3T7EN13=<type>": the mixer applies the following values to that type.
// Every selection goes through here, so that the last one is known.
void selectSettingType(int settingType);

// Whether the app itself selected the type within the last withinMs and
// after the selection counted by afterSelection: the mixer's reports of that
// type may then be answers to it.
bool selectedRecently(int settingType, int withinMs, quint64 afterSelection);
// How many selections the app has made so far.
quint64 selectionCount();

// Whether a change of the channel can reach the mixer: the model has it and a
// device channel for it. Elements take no other change, not even for a
// moment in which a document still shows the previous model's availability,
// so that no cell shows a change the mixer never got.
bool canChange(int channelKey, SendMap map);

// Elements that select their own type when touched pass it as ownType: when
// another selection (a tab's, the MIX refresh chain's) came in between, it is
// sent again first, so that a value never lands on another setting. 0 sends
// the value as it is, for elements that rely on their page's selection.
void sendValue(int channelKey, SendMap map, int value, int ownType);
void sendMute(int channelKey, SendMap map, bool mute, int ownType);

} // namespace ElementMessages
