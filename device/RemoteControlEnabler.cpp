/*
 * Listens for remote control reports during its whole lifetime and answers those that say "on"
 * with a request for input levels. It keeps no previous status, so repeated "on" reports each
 * cause a new request.
 */
#include "device/RemoteControlEnabler.h"

#include "core/Log.h"
#include "core/KeyMapper.h"
#include "core/RemoteControlParsedData.h"
#include "device/CommandGenerator.h"
#include "device/SettingKeyMap.h"

#include <atomic>

namespace {
std::atomic<int> s_liveCount{0};
}

RemoteControlEnabler::RemoteControlEnabler(QObject *parent)
    : QObject(parent)
{
    Log::traceCreated("RemoteControlEnabler", s_liveCount);
    m_keyMapper = KeyMapper::getInstance();
    m_commandGenerator = CommandGenerator::getInstance();
    m_keyMapper->subscribeToKey(this, &RemoteControlEnabler::onDataReceived, SettingKeyMap::RemoteControlValue);
}

RemoteControlEnabler::~RemoteControlEnabler()
{
    Log::traceDestroyed("RemoteControlEnabler", s_liveCount);
    // Must name the same slot and key as the constructor's subscription to undo it.
    m_keyMapper->unsubscribeFromKey(this, &RemoteControlEnabler::onDataReceived, SettingKeyMap::RemoteControlValue);
}

void RemoteControlEnabler::onDataReceived(QSharedPointer<QObject> data)
{
    // The cast is unchecked, so only RemoteControlParsedData objects may be published under this
    // key.
    const auto status = qSharedPointerCast<RemoteControlParsedData>(data);
    if (status->remoteControlStatus() && m_commandGenerator)
        m_commandGenerator->requestInputLevels();
}
