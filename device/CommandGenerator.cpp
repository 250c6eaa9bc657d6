/*
 * Turns bus messages into the mixer's text commands. The constructor subscribes one slot per key;
 * a published message reaches its slot synchronously, which builds a line and passes it to
 * sendCommand(), the single gate that checks the link and emits TCPWrite. Requests made directly,
 * such as requestInitialState(), go through the same gate. The destructor undoes the
 * subscriptions, after which getInstance() can build a new generator.
 */
#include "device/CommandGenerator.h"

#include "core/Constants.h"
#include "core/KeyMapper.h"
#include "core/PublishKeys.h"
#include "core/UpdatedMuteValue.h"
#include "core/UpdatedRoutingValue.h"
#include "core/UpdatedSettingValues.h"
#include "device/TcpAdaptor.h"

#include <QTimer>

namespace {
CommandGenerator *s_instance = nullptr;

// The user interface is let in this long after the connection sequence,
// whether or not the mixer has answered it.
constexpr int InitialStateDelayMs = 500;

// Builds prefix, number and tail: number 3 with "=0,1\r" ends in "3=0,1\r". The cast is static and
// unchecked, so publishers on the preset and reset keys must send a non-null UpdatedSettingValues.
QString presetLine(const QSharedPointer<QObject> &data, const char *tail)
{
    const auto message = qSharedPointerCast<UpdatedSettingValues>(data);
    return QLatin1String(Constants::PresetCommandPrefix) + QString::number(message->channelNumber())
        + QLatin1String(tail);
}
} // namespace

CommandGenerator *CommandGenerator::getInstance()
{
    if (!s_instance)
        s_instance = new CommandGenerator;
    return s_instance;
}

// The parent is deliberately not passed on, so no QObject parent will delete this instance.
CommandGenerator::CommandGenerator(QObject *parent)
    : ICommandGenerator(nullptr)
{
    Q_UNUSED(parent)
    m_keyMapper = KeyMapper::getInstance();
    // Each key must be paired with the slot that casts to the message type published on it; the
    // compiler cannot check this, as all slots share one signature.
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onSettingsDataReceived, PublishKeys::ChangedLevel);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onMuteDataReceived, PublishKeys::ChangedMuteStatus);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onGetRoutingStatusReceived, PublishKeys::GetRoutingStatus);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onRoutingDataReceived, PublishKeys::UpdatedRoutingValues);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onGetPresetDataReceived, PublishKeys::GetPresetStatus);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onLoadPresetDataReceived, PublishKeys::LoadPreset);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onDeletePresetDataReceived, PublishKeys::DeletePreset);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onSavePresetDataReceived, PublishKeys::SavePreset);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onResetDataReceived, PublishKeys::FactoryReset);
    m_keyMapper->subscribeToKey(this, &CommandGenerator::onActiveOutReceived, PublishKeys::ActiveOutput);
    m_link = TcpAdaptor::getInstance();
}

CommandGenerator::~CommandGenerator()
{
    // Qt would drop the connections by itself, but the relay's subscriber count would stay up and
    // the relay would remain in the map. Every subscription in the constructor therefore needs its
    // counterpart here.
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onSettingsDataReceived, PublishKeys::ChangedLevel);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onMuteDataReceived, PublishKeys::ChangedMuteStatus);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onGetRoutingStatusReceived, PublishKeys::GetRoutingStatus);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onRoutingDataReceived, PublishKeys::UpdatedRoutingValues);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onGetPresetDataReceived, PublishKeys::GetPresetStatus);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onLoadPresetDataReceived, PublishKeys::LoadPreset);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onSavePresetDataReceived, PublishKeys::SavePreset);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onResetDataReceived, PublishKeys::FactoryReset);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onActiveOutReceived, PublishKeys::ActiveOutput);
    m_keyMapper->unsubscribeFromKey(this, &CommandGenerator::onDeletePresetDataReceived, PublishKeys::DeletePreset);
    // A later getInstance() builds a fresh generator instead of using a dead one.
    if (s_instance == this)
        s_instance = nullptr;
}

// Drops the command when there is no link or it is not connected; nothing is queued for later. No
// terminator is added, so callers must pass the complete line.
void CommandGenerator::sendCommand(const QString &command)
{
    const QByteArray bytes = command.toLocal8Bit();
    if (m_link && m_link->isConnected())
        emit TCPWrite(bytes);
}

// Sends three commands in a fixed order without waiting for replies, then starts the delay.
void CommandGenerator::requestInitialState()
{
    sendCommand(QLatin1String(Constants::RemoteControlRequest));
    requestDanteState();
    sendCommand(QLatin1String(Constants::SelectPresetType8));
    // Passing this as context cancels the call if the generator is destroyed before the 500 ms are
    // over.
    QTimer::singleShot(InitialStateDelayMs, this, &CommandGenerator::onTimeout);
}

void CommandGenerator::requestInputLevels()
{
    sendCommand(QLatin1String(Constants::RequestInputLevels));
}

void CommandGenerator::releaseInputLevels()
{
    sendCommand(QLatin1String(Constants::ReleaseInputLevels));
}

void CommandGenerator::requestDanteState()
{
    sendCommand(QLatin1String(Constants::QueryDanteChannel));
}

// Channel 3 with value -20 gives the prefix followed by "3=-20\r". The cast makes
// QString::number() print an integer; the message is built from an int, so nothing is lost.
void CommandGenerator::onSettingsDataReceived(QSharedPointer<QObject> data)
{
    const auto message = qSharedPointerCast<UpdatedSettingValues>(data);
    sendCommand(QLatin1String(Constants::SettingsPrefix) + QString::number(message->channelNumber())
                + QLatin1Char('=') + QString::number(static_cast<int>(message->settingValue()))
                + QLatin1Char('\r'));
}

// The same prefix as for levels, told apart by "MU" after the number: muting channel 3 ends in
// "3MU=1\r", unmuting in "3MU=0\r".
void CommandGenerator::onMuteDataReceived(QSharedPointer<QObject> data)
{
    const auto message = qSharedPointerCast<UpdatedMuteValue>(data);
    sendCommand(QLatin1String(Constants::SettingsPrefix) + QString::number(message->channelNumber())
                + QLatin1String("MU=") + QString::number(message->muteStatus() ? 1 : 0) + QLatin1Char('\r'));
}

// Only the channel number is used: channel 5 gives "5?\r" after the prefix.
void CommandGenerator::onGetRoutingStatusReceived(QSharedPointer<QObject> data)
{
    const auto message = qSharedPointerCast<UpdatedRoutingValue>(data);
    sendCommand(QLatin1String(Constants::RoutingCommandPrefix) + QString::number(message->channelNumber())
                + QLatin1String("?\r"));
}

// The same line with "=" and a value sets instead of asks: channel 5 with routing value 2 ends in
// "5=2\r".
void CommandGenerator::onRoutingDataReceived(QSharedPointer<QObject> data)
{
    const auto message = qSharedPointerCast<UpdatedRoutingValue>(data);
    sendCommand(QLatin1String(Constants::RoutingCommandPrefix) + QString::number(message->channelNumber())
                + QLatin1Char('=') + QString::number(message->routingValue()) + QLatin1Char('\r'));
}

void CommandGenerator::onGetPresetDataReceived(QSharedPointer<QObject> data)
{
    sendCommand(presetLine(data, "?\r"));
}

void CommandGenerator::onLoadPresetDataReceived(QSharedPointer<QObject> data)
{
    sendCommand(presetLine(data, "=1\r"));
}

// Saving and deleting differ only in the last digit of the tail, 1 against 0, while loading uses
// the single value 1.
void CommandGenerator::onSavePresetDataReceived(QSharedPointer<QObject> data)
{
    sendCommand(presetLine(data, "=0,1\r"));
}

void CommandGenerator::onDeletePresetDataReceived(QSharedPointer<QObject> data)
{
    sendCommand(presetLine(data, "=0,0\r"));
}

// The tail equals that of deleting a preset, so only the number chosen by the publisher
// distinguishes the two commands.
void CommandGenerator::onResetDataReceived(QSharedPointer<QObject> data)
{
    sendCommand(presetLine(data, "=0,0\r"));
}

// The query is fixed text, so the payload is never read and may be null.
void CommandGenerator::onActiveOutReceived(QSharedPointer<QObject> data)
{
    Q_UNUSED(data)
    sendCommand(QLatin1String(Constants::QueryActiveOutput));
}

// Runs once per requestInitialState() call, even if sendCommand() dropped the requests.
// Subscribers of SendResponse have all run when publish() returns; if there are none, the message
// is discarded.
void CommandGenerator::onTimeout()
{
    m_keyMapper = KeyMapper::getInstance();
    // Owned by the shared pointer alone: a QObject parent could delete it under a subscriber.
    m_keyMapper->publish(QSharedPointer<QObject>(new UpdatedSettingValues(0, 0)), PublishKeys::SendResponse);
}
