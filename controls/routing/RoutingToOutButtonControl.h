#pragma once

#include "controls/mix/ElementControlBase.h"

class KeyMapper;

// One cell of the ROUTE page's output columns: whether one source is routed
// to one output. A click toggles the cell and reports the new state on
// "changedroute"; the page's element control turns it into the routing mask.
class RoutingToOutButtonControl : public ElementControlBase
{
    Q_OBJECT
    Q_PROPERTY(bool buttonState READ buttonState WRITE setButtonState NOTIFY buttonStateChanged)
public:
    static constexpr int Output1 = 14;
    static constexpr int Output2 = 15;

    RoutingToOutButtonControl(int channelNumber, int outChannel, const QString &label, const QString &viewPath,
                              bool buttonState, QObject *parent = nullptr);
    ~RoutingToOutButtonControl() override;

    bool buttonState() const { return m_buttonState; }
    int outChannel() const { return m_outChannel; }

    // Stores and notifies on every write; nothing is sent.
    void setButtonState(bool state);

    // QML passes the state the cell shows.
    Q_INVOKABLE void buttonClicked(bool automixingState);
    // Whether the cell is operable; QML passes the cell's own channel key.
    Q_INVOKABLE bool getButtonState(int channelnumber);

    void sendRoutingState(bool state);

signals:
    void buttonStateChanged();
    void publishRoutingState(bool state, int channelno, int outchannel);

private:
    bool m_buttonState;
    int m_outChannel;
    KeyMapper *m_keyMapper;
};
