/*
 * Values are fixed at construction, so every subscriber sees the same message. CommandGenerator
 * sends the channel and routing value but not the out channel; a status query uses the channel
 * alone.
 */
#pragma once

#include <QObject>

// Outgoing message: the routing of one device channel (out channel 14/15, or 0).
class UpdatedRoutingValue : public QObject
{
    Q_OBJECT
public:
    UpdatedRoutingValue(int channelNumber, int outChannel, int routingValue, QObject *parent = nullptr)
        : QObject(parent), m_channel(channelNumber), m_outChannel(outChannel), m_routingValue(routingValue) {}

    int channelNumber() const { return m_channel; }
    int outChannel() const { return m_outChannel; }
    int routingValue() const { return m_routingValue; }

private:
    int m_channel;
    int m_outChannel;
    int m_routingValue;
};
