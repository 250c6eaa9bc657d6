#pragma once

#include <QObject>
#include <QString>

class DeviceType;
class KeyMapper;

// One wheel or slider setting of one channel, or one equalizer band. The
// user's moves are published for the command generator; the owning controller
// writes the mixer's reports through the property writers, which send nothing.
class SettingsChannelStripControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(int currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValuechanged)
    Q_PROPERTY(QString viewPath READ viewPath CONSTANT)
    Q_PROPERTY(int sliderMax READ sliderMax WRITE setSliderMax NOTIFY sliderMaxChanged)
    Q_PROPERTY(int sliderMin READ sliderMin WRITE setSliderMin NOTIFY sliderMinChanged)
    Q_PROPERTY(int sliderStep READ sliderStep WRITE setSliderStep NOTIFY sliderStepChanged)
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
public:
    SettingsChannelStripControl(int channelNumber, const QString &label, int settingType, int sliderMax,
                                int sliderMin, int sliderStep, int currentValue, const QString &viewPath,
                                QObject *parent = nullptr);

    QString label() const { return m_label; }
    int currentValue() const { return m_currentValue; }
    QString viewPath() const { return m_viewPath; }
    int sliderMax() const { return m_sliderMax; }
    int sliderMin() const { return m_sliderMin; }
    int sliderStep() const { return m_sliderStep; }
    int channelNumber() const { return m_channelNumber; }
    int settingType() const { return m_settingType; }

    void setLabel(const QString &label);
    void setCurrentValue(int value);
    void setSliderMax(int value);
    void setSliderMin(int value);
    void setSliderStep(int value);
    void setChannelNumber(int value);

    Q_INVOKABLE bool getSliderState(int channelnumber);
    Q_INVOKABLE void onvalueChanged(int value);
    Q_INVOKABLE void onControlActive();

signals:
    void currentValuechanged();
    void labelChanged();
    void channelNumberChanged();
    void sliderMaxChanged();
    void sliderMinChanged();
    void sliderStepChanged();

private:
    int m_currentValue;
    QString m_label;
    QString m_viewPath;
    int m_channelNumber;
    KeyMapper *m_keyMapper;
    int m_sliderMax;
    int m_sliderMin;
    int m_sliderStep;
    DeviceType *m_deviceType;
    int m_settingType;
};
