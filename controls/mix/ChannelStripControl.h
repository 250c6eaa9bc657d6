/*
 * Declares the strip that QML binds to. Range, label and channel key come from the base classes;
 * the live state of fader, mute and lamps is added here as properties. Writing a property only
 * stores and notifies, while moving the fader or clicking mute through the invokable methods also
 * sends a command.
 */
#pragma once

#include "controls/mix/ElementControlBase.h"

#include <atomic>

class DeviceType;
class KeyMapper;

// One level strip of the MIX page: fader, mute, peak and activity lamps,
// input-level bar and the channel's label.
class ChannelStripControl : public RangeElementBase
{
    Q_OBJECT
    Q_PROPERTY(double currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValuechanged)
    Q_PROPERTY(bool muteStatus READ muteStatus WRITE setMuteStatus NOTIFY muteStatusChanged)
    Q_PROPERTY(bool activeIndicator READ activeIndicator WRITE setActiveIndicator NOTIFY activeIndicatorChanged)
    Q_PROPERTY(bool peakIndicator READ peakIndicator WRITE setPeakIndicator NOTIFY peakIndicatorChanged)
    Q_PROPERTY(double inputLevel READ inputLevel WRITE setInputLevel NOTIFY inputLevelChanged)
public:
    // The maximum comes before the minimum, and since both are int the compiler cannot catch a
    // swap.
    ChannelStripControl(int channelNumber, const QString &label, int sliderMax, int sliderMin, int sliderStep,
                        double inputLevel, const QString &viewPath, double currentValue, bool muteStatus,
                        QObject *parent = nullptr);
    ~ChannelStripControl() override;

    double currentValue() const { return m_currentValue; }
    bool muteStatus() const { return m_muteStatus; }
    bool activeIndicator() const { return m_activeIndicator; }
    bool peakIndicator() const { return m_peakIndicator; }
    double inputLevel() const { return m_inputLevel; }

    // These writers emit even when the value is unchanged, and they do not check it against the
    // slider range.
    void setCurrentValue(double value);
    void setMuteStatus(bool mute);
    void setActiveIndicator(bool active);
    void setPeakIndicator(bool peak);
    void setInputLevel(double level);

    // The user moved the fader or typed a level.
    Q_INVOKABLE void updateBargraphHeight(int height);
    // The argument is the mute state the button showed when clicked.
    Q_INVOKABLE void onMuteButtonClicked(bool state);
    Q_INVOKABLE bool getSliderState(int channelnumber);
    Q_INVOKABLE void onControlActive();
    // Changes the shared label table as well as this strip; nothing goes to the mixer.
    Q_INVOKABLE void labelUpdated(const QString &label);

signals:
    void currentValuechanged();
    void muteStatusChanged();
    void activeIndicatorChanged();
    void peakIndicatorChanged();
    void inputLevelChanged();

private:
    double m_currentValue;
    bool m_muteStatus;
    bool m_activeIndicator = false;
    bool m_peakIndicator = false;
    KeyMapper *m_keyMapper;
    // LevelSettingsControl writes this as a share of full scale, between 0 and 1, not as the
    // reported level.
    double m_inputLevel;
    DeviceType *m_deviceType;

    static std::atomic<int> s_instances;
};
