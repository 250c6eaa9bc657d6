#pragma once

#include <QObject>

// Outgoing message: a channel (or special number, band, preset) and a value.
class UpdatedSettingValues : public QObject
{
    Q_OBJECT
public:
    UpdatedSettingValues(int number, int value, QObject *parent = nullptr)
        : QObject(parent), m_number(number), m_value(value) {}

    int channelNumber() const { return m_number; }
    double settingValue() const { return m_value; }

private:
    int m_number;
    double m_value;
};
