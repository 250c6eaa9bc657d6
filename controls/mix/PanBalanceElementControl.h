#pragma once

#include <QObject>
#include <QString>

class DeviceType;
class KeyMapper;

// The pan (input) or balance (output) slider of one channel: -14 is the left
// end, 0 the centre, 14 the right end.
class PanBalanceElementControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(int currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValueChanged)
    Q_PROPERTY(QString viewPath READ viewPath CONSTANT)
    Q_PROPERTY(int sliderMax READ sliderMax WRITE setSliderMax NOTIFY sliderMaxChanged)
    Q_PROPERTY(int sliderMin READ sliderMin WRITE setSliderMin NOTIFY sliderMinChanged)
    Q_PROPERTY(int sliderStep READ sliderStep WRITE setSliderStep NOTIFY sliderStepChanged)
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
public:
    PanBalanceElementControl(int channelNumber, const QString &label, int sliderMax, int sliderMin, int sliderStep,
                             const QString &viewPath, int currentValue, QObject *parent = nullptr);

    QString label() const { return m_label; }
    int currentValue() const { return m_currentValue; }
    QString viewPath() const { return m_viewPath; }
    int sliderMax() const { return m_sliderMax; }
    int sliderMin() const { return m_sliderMin; }
    int sliderStep() const { return m_sliderStep; }
    int channelNumber() const { return m_channelNumber; }

    void setLabel(const QString &label);
    void setCurrentValue(int value);
    void setSliderMax(int value);
    void setSliderMin(int value);
    void setSliderStep(int value);
    void setChannelNumber(int value);

    Q_INVOKABLE bool getSliderState(int channelnumber);
    Q_INVOKABLE void onValueChanged(int value);
    Q_INVOKABLE void onControlActive();

signals:
    void currentValueChanged();
    void labelChanged();
    void sliderMaxChanged();
    void sliderMinChanged();
    void sliderStepChanged();
    void channelNumberChanged();

private:
    int m_currentValue;
    QString m_label;
    QString m_viewPath;
    int m_channelNumber;
    int m_sliderMax;
    int m_sliderMin;
    int m_sliderStep;
    DeviceType *m_deviceType;
    KeyMapper *m_keyMapper;
};
