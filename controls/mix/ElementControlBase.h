#pragma once

#include <QObject>
#include <QString>

// What every operable cell of a page has: its caption, the document that
// shows it, and its channel key (or band). The writers store and notify on
// every write; nothing is sent.
class ElementControlBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString viewPath READ viewPath CONSTANT)
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
public:
    QString label() const { return m_label; }
    QString viewPath() const { return m_viewPath; }
    int channelNumber() const { return m_channelNumber; }
    void setLabel(const QString &label);
    void setChannelNumber(int value);

signals:
    void labelChanged();
    void channelNumberChanged();

protected:
    ElementControlBase(int channelNumber, const QString &label, const QString &viewPath, QObject *parent);

    QString m_label;
    QString m_viewPath;
    int m_channelNumber;
};

// A cell with a range: a fader, wheel or slider.
class RangeElementBase : public ElementControlBase
{
    Q_OBJECT
    Q_PROPERTY(int sliderMax READ sliderMax WRITE setSliderMax NOTIFY sliderMaxChanged)
    Q_PROPERTY(int sliderMin READ sliderMin WRITE setSliderMin NOTIFY sliderMinChanged)
    Q_PROPERTY(int sliderStep READ sliderStep WRITE setSliderStep NOTIFY sliderStepChanged)
public:
    int sliderMax() const { return m_sliderMax; }
    int sliderMin() const { return m_sliderMin; }
    int sliderStep() const { return m_sliderStep; }
    void setSliderMax(int value);
    void setSliderMin(int value);
    void setSliderStep(int value);

signals:
    void sliderMaxChanged();
    void sliderMinChanged();
    void sliderStepChanged();

protected:
    RangeElementBase(int channelNumber, const QString &label, int sliderMax, int sliderMin, int sliderStep,
                     const QString &viewPath, QObject *parent);

    int m_sliderMax;
    int m_sliderMin;
    int m_sliderStep;
};
