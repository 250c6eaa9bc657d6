/*
 * Stores the state of a page cell and tells QML about changes. Each writer stores first and emits
 * afterwards, so a handler that reads the property back gets the new value. No writer compares old
 * and new, so writing an equal value notifies too.
 */
#include "controls/mix/ElementControlBase.h"

ElementControlBase::ElementControlBase(int channelNumber, const QString &label, const QString &viewPath,
                                       QObject *parent)
    : QObject(parent), m_label(label), m_viewPath(viewPath), m_channelNumber(channelNumber)
{
}

void ElementControlBase::setLabel(const QString &label)
{
    m_label = label;
    emit labelChanged();
}

void ElementControlBase::setChannelNumber(int value)
{
    m_channelNumber = value;
    emit channelNumberChanged();
}

RangeElementBase::RangeElementBase(int channelNumber, const QString &label, int sliderMax, int sliderMin,
                                   int sliderStep, const QString &viewPath, QObject *parent)
    : ElementControlBase(channelNumber, label, viewPath, parent),
      m_sliderMax(sliderMax),
      m_sliderMin(sliderMin),
      m_sliderStep(sliderStep)
{
}

void RangeElementBase::setSliderMax(int value)
{
    m_sliderMax = value;
    emit sliderMaxChanged();
}

void RangeElementBase::setSliderMin(int value)
{
    // Not checked against the maximum, because inverted scales such as the limiter's have a
    // minimum of 20 and a maximum of -25.
    m_sliderMin = value;
    emit sliderMinChanged();
}

void RangeElementBase::setSliderStep(int value)
{
    m_sliderStep = value;
    emit sliderStepChanged();
}
