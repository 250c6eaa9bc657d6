#pragma once

#include <QObject>
#include <QString>

class KeyMapper;

// One cell of the ROUTE page's output columns: whether one source is routed
// to one output. A click toggles the cell and reports the new state on
// "changedroute"; the page's element control turns it into the routing mask.
class RoutingToOutButtonControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(bool buttonState READ buttonState WRITE setButtonState NOTIFY buttonStateChanged)
    Q_PROPERTY(QString viewPath READ viewPath CONSTANT)
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
public:
    static constexpr int Output1 = 14;
    static constexpr int Output2 = 15;

    RoutingToOutButtonControl(int channelNumber, int outChannel, const QString &label, const QString &viewPath,
                              bool buttonState, QObject *parent = nullptr);
    ~RoutingToOutButtonControl() override;

    QString label() const { return m_label; }
    bool buttonState() const { return m_buttonState; }
    QString viewPath() const { return m_viewPath; }
    int channelNumber() const { return m_channelNumber; }
    int outChannel() const { return m_outChannel; }

    // Store and notify on every write; nothing is sent.
    void setLabel(const QString &label);
    void setButtonState(bool state);
    void setChannelNumber(int channelNumber);

    // QML passes the state the cell shows.
    Q_INVOKABLE void buttonClicked(bool automixingState);
    // Whether the cell is operable; QML passes the cell's own channel key.
    Q_INVOKABLE bool getButtonState(int channelnumber);

    void sendRoutingState(bool state);

signals:
    void buttonStateChanged();
    void labelChanged();
    void channelNumberChanged();
    void publishRoutingState(bool state, int channelno, int outchannel);

private:
    bool m_buttonState;
    QString m_label;
    QString m_viewPath;
    int m_channelNumber;
    int m_outChannel;
    KeyMapper *m_keyMapper;
};
