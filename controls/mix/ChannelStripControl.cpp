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
    : QObject(parent),
      m_channelNumber(channelNumber),
      m_currentValue(currentValue),
      m_label(label),
      m_viewPath(viewPath),
      m_muteStatus(muteStatus),
      m_keyMapper(KeyMapper::getInstance()),
      m_sliderMax(sliderMax),
      m_sliderMin(sliderMin),
      m_sliderStep(sliderStep),
      m_inputLevel(inputLevel),
      m_deviceType(DeviceType::getInstance())
{
    Log::traceCreated("ChannelStripControl", s_instances);
}

ChannelStripControl::~ChannelStripControl()
{
    Log::traceDestroyed("ChannelStripControl", s_instances);
}

void ChannelStripControl::setLabel(const QString &label)
{
    m_label = label;
    emit labelChanged();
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

void ChannelStripControl::setSliderMax(int value)
{
    m_sliderMax = value;
    emit sliderMaxChanged();
}

void ChannelStripControl::setSliderMin(int value)
{
    m_sliderMin = value;
    emit sliderMinChanged();
}

void ChannelStripControl::setSliderStep(int value)
{
    m_sliderStep = value;
    emit sliderStepChanged();
}

void ChannelStripControl::setInputLevel(double level)
{
    m_inputLevel = level;
    emit inputLevelChanged();
}

void ChannelStripControl::setChannelNumber(int value)
{
    m_channelNumber = value;
    emit channelNumberChanged();
}

void ChannelStripControl::updateBargraphHeight(int height)
{
    setCurrentValue(height);
    ElementMessages::sendValue(m_channelNumber, SendMap::StripSend, height);
}

void ChannelStripControl::onMuteButtonClicked(bool state)
{
    setMuteStatus(!state);
    ElementMessages::sendMute(m_channelNumber, SendMap::StripSend, m_muteStatus);
}

bool ChannelStripControl::getSliderState(int channelnumber)
{
    return isChannelAvailable(channelnumber);
}

void ChannelStripControl::onControlActive()
{
    ElementMessages::selectSettingType(LevelSettingType);
}

void ChannelStripControl::labelUpdated(const QString &label)
{
    setLabel(label);
    // The table keeps its previous label for an empty one.
    LabelMap::getInstance()->setLabel(m_channelNumber, label);
}
