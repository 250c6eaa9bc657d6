#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class CommandGenerator;
class KeyMapper;

// Asks for the input levels again whenever the mixer reports remote control on.
class RemoteControlEnabler : public QObject
{
    Q_OBJECT
public:
    explicit RemoteControlEnabler(QObject *parent = nullptr);
    ~RemoteControlEnabler() override;

private slots:
    void onDataReceived(QSharedPointer<QObject> data);

private:
    KeyMapper *m_keyMapper = nullptr;
    // Shut-down deletes the generator first; a late report must not reach a dead one.
    QPointer<CommandGenerator> m_commandGenerator;
};
