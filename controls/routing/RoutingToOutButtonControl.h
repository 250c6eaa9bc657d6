#pragma once

#include "controls/mix/ElementControlBase.h"

class KeyMapper;

// One cell of the ROUTE page's output columns: whether one source is routed
// to one output. A click toggles the cell and reports the new state on
// "changedroute"; the page's element control turns it into the routing mask.
// Until the mixer has reported the row's routing the cell waits: the mask of
// a click holds the row's other output, which would be a guess.
class RoutingToOutButtonControl : public ElementControlBase
{
    Q_OBJECT
    Q_PROPERTY(bool buttonState READ buttonState WRITE setButtonState NOTIFY buttonStateChanged)
    Q_PROPERTY(bool routingKnown READ routingKnown NOTIFY routingKnownChanged)
public:
    static constexpr int Output1 = 14;
    static constexpr int Output2 = 15;

    RoutingToOutButtonControl(int channelNumber, int outChannel, const QString &label, const QString &viewPath,
                              bool buttonState, QObject *parent = nullptr);
    ~RoutingToOutButtonControl() override;

    bool buttonState() const { return m_buttonState; }
    int outChannel() const { return m_outChannel; }
    bool routingKnown() const { return m_routingKnown; }

    // Stores and notifies on every write; nothing is sent.
    void setButtonState(bool state);
    // Whether the mixer has reported the row since the control began or the model changed.
    void setRoutingKnown(bool known);

    // QML passes the state the cell shows.
    Q_INVOKABLE void buttonClicked(bool automixingState);
    // Whether the model has the cell; QML passes the cell's own channel key.
    // The cell takes clicks while this and routingKnown hold.
    Q_INVOKABLE bool getButtonState(int channelnumber);

    void sendRoutingState(bool state);

signals:
    void buttonStateChanged();
    void routingKnownChanged();
    void publishRoutingState(bool state, int channelno, int outchannel);

private:
    bool m_buttonState;
    int m_outChannel;
    bool m_routingKnown = false;
    KeyMapper *m_keyMapper;
};
