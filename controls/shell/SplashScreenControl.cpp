/*
 * Connects to a mixer by address and reports the link's state to QML. connectTo hands the address
 * to the link, and the resulting state texts arrive in setConnectionState. Connected triggers the
 * start-up queries, and its notification follows from onValueChanged when "sendresponse" is
 * published; other new states are announced directly.
 */
#include "controls/shell/SplashScreenControl.h"

#include "core/Log.h"
#include "core/Constants.h"
#include "core/KeyMapper.h"
#include "core/PublishKeys.h"
#include "device/CommandGenerator.h"
#include "device/TcpAdaptor.h"

namespace {
std::atomic<int> s_instances{0};
constexpr int DevicePort = 50000;
} // namespace

SplashScreenControl::SplashScreenControl(QObject *parent)
    : QObject(parent)
    , m_link(TcpAdaptor::getInstance())
    , m_commandGenerator(CommandGenerator::getInstance())
    , m_keyMapper(KeyMapper::getInstance())
{
    Log::traceCreated("SplashScreenControl", s_instances);
    connect(m_link, &TcpAdaptor::connectionStateChanged, this, &SplashScreenControl::setConnectionState);
    m_keyMapper->subscribeToKey(this, &SplashScreenControl::onValueChanged,
                                QString::fromLatin1(PublishKeys::SendResponse));
}

SplashScreenControl::~SplashScreenControl()
{
    // Has to name the same method and key as the subscription made in the constructor.
    m_keyMapper->unsubscribeFromKey(this, &SplashScreenControl::onValueChanged,
                                    QString::fromLatin1(PublishKeys::SendResponse));
    Log::traceDestroyed("SplashScreenControl", s_instances);
}

void SplashScreenControl::connectTo(const QString &ip)
{
    emit m_link->connectToHost(ip, DevicePort);
}

void SplashScreenControl::setConnectionState(const QString &state)
{
    // Without this check a repeated Connected would request the initial state a second time.
    if (state == m_connectionState)
        return;
    m_connectionState = state;
    // "Connected" is announced only once the mixer has had its start-up queries ("sendresponse").
    if (state == QLatin1String(Constants::Connected))
        m_commandGenerator->requestInitialState();
    else
        emit connectionStateChanged();
}

void SplashScreenControl::onValueChanged(QSharedPointer<QObject> data)
{
    // The publication itself is the message, so its payload is not needed.
    Q_UNUSED(data)
    emit connectionStateChanged();
}
