/*
 * Implements one fader strip with two separate paths. The property writers store a value and
 * notify QML without sending, so mixer reports can be written through them without being echoed
 * back. The user's actions first check that the change can reach the mixer, then update the strip,
 * then send with setting type 1, which is selected again first if another type was selected last.
 */
#include "controls/mix/ChannelStripControl.h"

#include "controls/mix/ChannelMaps.h"
#include "controls/mix/ElementMessages.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "core/Log.h"

namespace {
constexpr int LevelSettingType = 1;
}

std::atomic<int> ChannelStripControl::s_instances{0};

ChannelStripControl::ChannelStripControl(int channelNumber, const QString &label, int sliderMax, int sliderMin,
                                         int sliderStep, double inputLevel, const QString &viewPath,
                                         double currentValue, bool muteStatus, QObject *parent)
    : RangeElementBase(channelNumber, label, sliderMax, sliderMin, sliderStep, viewPath, parent),
      m_currentValue(currentValue),
      m_muteStatus(muteStatus),
      m_keyMapper(KeyMapper::getInstance()),
      m_inputLevel(inputLevel),
      m_deviceType(DeviceType::getInstance())
{
    Log::traceCreated("ChannelStripControl", s_instances);
}

ChannelStripControl::~ChannelStripControl()
{
    Log::traceDestroyed("ChannelStripControl", s_instances);
}

void ChannelStripControl::setCurrentValue(double value)
{
    m_currentValue = value;
    emit currentValuechanged();
}

void ChannelStripControl::setMuteStatus(bool mute)
{
    m_muteStatus = mute;
    emit muteStatusChanged();
}

void ChannelStripControl::setActiveIndicator(bool active)
{
    m_activeIndicator = active;
    emit activeIndicatorChanged();
}

void ChannelStripControl::setPeakIndicator(bool peak)
{
    m_peakIndicator = peak;
    emit peakIndicatorChanged();
}

void ChannelStripControl::setInputLevel(double level)
{
    m_inputLevel = level;
    emit inputLevelChanged();
}

void ChannelStripControl::updateBargraphHeight(int height)
{
    // Refused before the strip changes, so the fader keeps its old level when the channel cannot
    // be reached.
    if (!ElementMessages::canChange(m_channelNumber, SendMap::StripSend))
        return;
    setCurrentValue(height);
    ElementMessages::sendValue(m_channelNumber, SendMap::StripSend, height, LevelSettingType);
}

void ChannelStripControl::onMuteButtonClicked(bool state)
{
    if (!ElementMessages::canChange(m_channelNumber, SendMap::StripSend))
        return;
    // The argument is the state before the click: true means muted, so the strip becomes unmuted
    // and false is sent.
    setMuteStatus(!state);
    ElementMessages::sendMute(m_channelNumber, SendMap::StripSend, m_muteStatus, LevelSettingType);
}

bool ChannelStripControl::getSliderState(int channelnumber)
{
    // Answers for the key passed in, not for this strip's own channel.
    return isChannelAvailable(channelnumber);
}

void ChannelStripControl::onControlActive()
{
    if (ElementMessages::canChange(m_channelNumber, SendMap::StripSend))
        ElementMessages::selectSettingType(LevelSettingType);
}

void ChannelStripControl::labelUpdated(const QString &label)
{
    // The strip takes even an empty label, so it can then differ from the table.
    setLabel(label);
    // The table keeps its previous label for an empty one.
    LabelMap::getInstance()->setLabel(m_channelNumber, label);
}
