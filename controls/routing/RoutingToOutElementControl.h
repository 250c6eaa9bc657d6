#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>
#include <QVariant>

class DeviceType;
class KeyMapper;
class RoutingToOutButtonControl;

// The ROUTE page's "To OUT1" and "To OUT2" columns: owns their cells, turns a
// cell's click into the routing mask of its source, polls the mixer's routing
// at once and then every 500 ms for the control's whole life, and shows the
// mixer's answers. A row's cells take clicks from its first answer on.
class RoutingToOutElementControl : public QObject
{
    Q_OBJECT
public:
    explicit RoutingToOutElementControl(QObject *parent = nullptr);
    ~RoutingToOutElementControl() override;

    Q_INVOKABLE QVariant getModelOut1() const;
    Q_INVOKABLE QVariant getModelOut2() const;
    Q_INVOKABLE QVariant getModel8Out1() const;
    Q_INVOKABLE QVariant getModel8Out2() const;
    // Starts or stops the poll; the page never calls it, so the poll runs on.
    Q_INVOKABLE void pageVisibilityChanged(bool visible);

    // The cell of a channel key, or null for a key without one.
    QSharedPointer<QObject> getOut1Button(int key) const;
    QSharedPointer<QObject> getOut2Button(int key) const;

    void createOut1Buttons();
    void createOut2Buttons();
    void createOut1Models();
    void createOut2Models();

    static constexpr int PollIntervalMs = 500;

signals:
    void labelChanged();

public slots:
    void onvalueChanged(QSharedPointer<QObject> data);
    void updateRoutingState();
    void onPublishRoutingState(QSharedPointer<QObject> data);

private:
    using ButtonMap = QMap<int, QSharedPointer<RoutingToOutButtonControl>>;
    static void createButtons(ButtonMap &map, int outChannel);
    static void fillModels(const ButtonMap &map, QList<QObject *> &model14, QList<QObject *> &model8);
    void requestRouting(int channel);
    void onDeviceFlagsChanged();

    QList<QObject *> m_out1Model;
    QList<QObject *> m_out2Model;
    QList<QObject *> m_out1Model8;
    QList<QObject *> m_out2Model8;
    ButtonMap m_out1Buttons;
    ButtonMap m_out2Buttons;
    KeyMapper *m_keyMapper = nullptr;
    QTimer m_pollTimer;
    DeviceType *m_deviceType = nullptr;
    // The flags as this control last saw them: the rows' reports belong to that model.
    bool m_varne8 = false;
    bool m_dante = false;
    // Rows clicked since the last poll round went out: an answer for them
    // now answers a request from before the click and would undo it.
    QSet<int> m_clickedRows;
};
