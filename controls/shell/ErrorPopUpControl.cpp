/*
 * Maps the link's state texts to the number the indicator shows and passes retry and quit back to
 * the link. A state change enters through onConnectionState and ends in setPopUpVisible, which
 * notifies QML only when the number differs.
 */
#include "controls/shell/ErrorPopUpControl.h"

#include "controls/shell/QmlAttributes.h"
#include "core/Constants.h"
#include "device/TcpAdaptor.h"

ErrorPopUpControl::ErrorPopUpControl(QObject *parent)
    : QObject(parent)
    , m_link(TcpAdaptor::getInstance())
{
    connect(m_link, &TcpAdaptor::connectionStateChanged, this, &ErrorPopUpControl::onConnectionState,
            Qt::UniqueConnection);
}

ErrorPopUpControl::~ErrorPopUpControl() = default;

void ErrorPopUpControl::retry()
{
    emit m_link->retryConnecting();
}

void ErrorPopUpControl::quit()
{
    emit m_link->terminateConnection();
}

void ErrorPopUpControl::setPopUpVisible(int value)
{
    // The field starts at 1, the value of QmlAttributes::Connected, so a first report of Connected
    // emits nothing.
    if (value == m_popUpVisible)
        return;
    m_popUpVisible = value;
    emit popUpVisibleChanged();
}

void ErrorPopUpControl::onConnectionState(const QString &state)
{
    // Any text but the two failure states counts as connected.
    int value = QmlAttributes::Connected;
    if (state == QLatin1String(Constants::ConnectionLost))
        value = QmlAttributes::ConnectionLost;
    else if (state == QLatin1String(Constants::Connecting))
        value = QmlAttributes::Connecting;
    setPopUpVisible(value);
}
