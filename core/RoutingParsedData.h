/*
 * Carries a channel number and its routing and Dante values as Qt properties. A setter stores
 * before it emits, so a directly connected slot already reads the new value. Setting several
 * fields emits several signals, and a slot run between them sees a partly filled object.
 */
#pragma once

#include <QObject>

// Parsed response; filled in the worker thread, read in the GUI thread after publication.
class RoutingParsedData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
    Q_PROPERTY(int routingValue READ routingValue WRITE setRoutingValue NOTIFY routingValueChanged)
    Q_PROPERTY(int danteValue READ danteValue WRITE setDanteValue NOTIFY danteValueChanged)
public:
    explicit RoutingParsedData(QObject *parent = nullptr);
    ~RoutingParsedData() override;

    int channelNumber() const { return m_channelNumber; }
    int routingValue() const { return m_routingValue; }
    int danteValue() const { return m_danteValue; }

    void setChannelNumber(int value)
    {
        m_channelNumber = value;
        emit channelNumberChanged();
    }
    void setRoutingValue(int value)
    {
        m_routingValue = value;
        emit routingValueChanged();
    }
    void setDanteValue(int value)
    {
        m_danteValue = value;
        emit danteValueChanged();
    }

signals:
    void channelNumberChanged();
    void routingValueChanged();
    void danteValueChanged();

private:
    // Starts at 1, so an unfilled object looks like channel 1 with zero values.
    int m_channelNumber = 1;
    int m_routingValue = 0;
    int m_danteValue = 0;
};
