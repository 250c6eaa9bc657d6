#pragma once

#include <QObject>
#include <QString>
#include <atomic>

class DeviceType;
class KeyMapper;

// One level strip of the MIX page: fader, mute, peak and activity lamps,
// input-level bar and the channel's label.
class ChannelStripControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(double currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValuechanged)
    Q_PROPERTY(bool muteStatus READ muteStatus WRITE setMuteStatus NOTIFY muteStatusChanged)
    Q_PROPERTY(bool activeIndicator READ activeIndicator WRITE setActiveIndicator NOTIFY activeIndicatorChanged)
    Q_PROPERTY(bool peakIndicator READ peakIndicator WRITE setPeakIndicator NOTIFY peakIndicatorChanged)
    Q_PROPERTY(QString viewPath READ viewPath CONSTANT)
    Q_PROPERTY(int sliderMax READ sliderMax WRITE setSliderMax NOTIFY sliderMaxChanged)
    Q_PROPERTY(int sliderMin READ sliderMin WRITE setSliderMin NOTIFY sliderMinChanged)
    Q_PROPERTY(int sliderStep READ sliderStep WRITE setSliderStep NOTIFY sliderStepChanged)
    Q_PROPERTY(double inputLevel READ inputLevel WRITE setInputLevel NOTIFY inputLevelChanged)
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
public:
    ChannelStripControl(int channelNumber, const QString &label, int sliderMax, int sliderMin, int sliderStep,
                        double inputLevel, const QString &viewPath, double currentValue, bool muteStatus,
                        QObject *parent = nullptr);
    ~ChannelStripControl() override;

    QString label() const { return m_label; }
    double currentValue() const { return m_currentValue; }
    bool muteStatus() const { return m_muteStatus; }
    bool activeIndicator() const { return m_activeIndicator; }
    bool peakIndicator() const { return m_peakIndicator; }
    QString viewPath() const { return m_viewPath; }
    int sliderMax() const { return m_sliderMax; }
    int sliderMin() const { return m_sliderMin; }
    int sliderStep() const { return m_sliderStep; }
    double inputLevel() const { return m_inputLevel; }
    int channelNumber() const { return m_channelNumber; }

    void setLabel(const QString &label);
    void setCurrentValue(double value);
    void setMuteStatus(bool mute);
    void setActiveIndicator(bool active);
    void setPeakIndicator(bool peak);
    void setSliderMax(int value);
    void setSliderMin(int value);
    void setSliderStep(int value);
    void setInputLevel(double level);
    void setChannelNumber(int value);

    // The user moved the fader or typed a level.
    Q_INVOKABLE void updateBargraphHeight(int height);
    // The argument is the mute state the button showed when clicked.
    Q_INVOKABLE void onMuteButtonClicked(bool state);
    Q_INVOKABLE bool getSliderState(int channelnumber);
    Q_INVOKABLE void onControlActive();
    Q_INVOKABLE void labelUpdated(const QString &label);

signals:
    void currentValuechanged();
    void labelChanged();
    void muteStatusChanged();
    void activeIndicatorChanged();
    void peakIndicatorChanged();
    void inputLevelChanged();
    void sliderMaxChanged();
    void sliderMinChanged();
    void sliderStepChanged();
    void channelNumberChanged();

private:
    int m_channelNumber;
    double m_currentValue;
    QString m_label;
    QString m_viewPath;
    bool m_muteStatus;
    bool m_activeIndicator = false;
    bool m_peakIndicator = false;
    KeyMapper *m_keyMapper;
    int m_sliderMax;
    int m_sliderMin;
    int m_sliderStep;
    double m_inputLevel;
    DeviceType *m_deviceType;

    static std::atomic<int> s_instances;
};
