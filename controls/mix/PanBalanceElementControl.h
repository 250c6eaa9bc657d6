#pragma once

#include "controls/mix/ElementControlBase.h"

class DeviceType;
class KeyMapper;

// The pan (input) or balance (output) slider of one channel: -14 is the left
// end, 0 the centre, 14 the right end.
class PanBalanceElementControl : public RangeElementBase
{
    Q_OBJECT
    Q_PROPERTY(int currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValueChanged)
public:
    PanBalanceElementControl(int channelNumber, const QString &label, int sliderMax, int sliderMin, int sliderStep,
                             const QString &viewPath, int currentValue, QObject *parent = nullptr);

    int currentValue() const { return m_currentValue; }
    void setCurrentValue(int value);

    Q_INVOKABLE bool getSliderState(int channelnumber);
    Q_INVOKABLE void onValueChanged(int value);
    Q_INVOKABLE void onControlActive();

signals:
    void currentValueChanged();

private:
    int m_currentValue;
    DeviceType *m_deviceType;
    KeyMapper *m_keyMapper;
};
