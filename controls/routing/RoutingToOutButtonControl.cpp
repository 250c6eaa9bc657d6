#include "controls/routing/RoutingToOutButtonControl.h"

#include "controls/mix/ChannelMaps.h"
#include "core/KeyMapper.h"
#include "core/Log.h"
#include "core/PublishKeys.h"
#include "core/UpdatedRoutingValue.h"

#include <atomic>

namespace {
std::atomic<int> s_instances{0};
}

RoutingToOutButtonControl::RoutingToOutButtonControl(int channelNumber, int outChannel, const QString &label,
                                                     const QString &viewPath, bool buttonState, QObject *parent)
    : ElementControlBase(channelNumber, label, viewPath, parent)
    , m_buttonState(buttonState)
    , m_outChannel(outChannel)
    , m_keyMapper(KeyMapper::getInstance())
{
    Log::traceCreated("RoutingToOutButtonControl", s_instances);
}

RoutingToOutButtonControl::~RoutingToOutButtonControl()
{
    Log::traceDestroyed("RoutingToOutButtonControl", s_instances);
}

void RoutingToOutButtonControl::setButtonState(bool state)
{
    m_buttonState = state;
    emit buttonStateChanged();
}

void RoutingToOutButtonControl::setRoutingKnown(bool known)
{
    if (known == m_routingKnown)
        return;
    m_routingKnown = known;
    emit routingKnownChanged();
}

void RoutingToOutButtonControl::buttonClicked(bool automixingState)
{
    // A stale cell may still offer a click: show no routing the mixer did not get.
    if (!m_routingKnown || !getButtonState(m_channelNumber)
        || !deviceChannelForKey(m_channelNumber, SendMap::RoutingSend))
        return;
    const bool state = !automixingState;
    setButtonState(state);
    sendRoutingState(state);
}

bool RoutingToOutButtonControl::getButtonState(int channelnumber)
{
    return isOutputButtonAvailable(channelnumber, m_outChannel);
}

void RoutingToOutButtonControl::sendRoutingState(bool state)
{
    // A key without a device channel on this model has nothing to route to.
    const std::optional<int> channel = deviceChannelForKey(m_channelNumber, SendMap::RoutingSend);
    if (!channel)
        return;
    // The shared pointer alone owns the message: no QObject parent.
    m_keyMapper->publish(QSharedPointer<QObject>(new UpdatedRoutingValue(*channel, m_outChannel, state ? 1 : 0)),
                         QString::fromLatin1(PublishKeys::ChangedRoute));
}
