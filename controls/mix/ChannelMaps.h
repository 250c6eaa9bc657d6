#pragma once

#include <optional>

// Channel keys name channels as the Varne-14 numbers them: 1-12 inputs, 14 and
// 15 outputs, 17 and 18 USB, 19-22 Dante. The Varne-8 numbers its channels
// otherwise on the wire and has fewer. Every rule reads the model flags when
// applied, so a change of model takes effect at the next use.

// Whether the connected model (with its Dante state) has the channel. On the
// Varne-8 these are exactly the keys it has a device channel for.
bool isChannelAvailable(int key);

// The same for a routing button of output 14 or 15: the Varne-8 has no second
// output, and its first output takes inputs 1-6 and the digital channels.
bool isOutputButtonAvailable(int key, int output);

enum class SendMap { StripSend, ButtonSend, RoutingSend };

// The device channel a command for the key goes to. Empty when the key has no
// channel on the connected model: such a command must not be sent at all,
// since any stand-in channel would change another channel on the mixer.
std::optional<int> deviceChannelForKey(int key, SendMap map);

enum class ReceiveMap { CommonReceive, OutputReceive, InputLevelReceive };

// The channel key a device channel of a response belongs to; empty when the
// line is to be dropped.
std::optional<int> keyForDeviceChannel(int channel, ReceiveMap map);
