#pragma once

#include <QObject>

// Outgoing message: mute or unmute one device channel.
class UpdatedMuteValue : public QObject
{
    Q_OBJECT
public:
    UpdatedMuteValue(int channel, bool mute, QObject *parent = nullptr)
        : QObject(parent), m_channel(channel), m_mute(mute) {}

    int channelNumber() const { return m_channel; }
    bool muteStatus() const { return m_mute; }

private:
    int m_channel;
    bool m_mute;
};
