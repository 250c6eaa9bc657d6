#pragma once

#include "device/ICommandGenerator.h"

class KeyMapper;
class TcpAdaptor;

// Turns the bus messages of the user interface into command lines and hands
// their bytes to the link, but only while the link is connected.
class CommandGenerator : public ICommandGenerator
{
    Q_OBJECT
public:
    static CommandGenerator *getInstance();
    ~CommandGenerator() override;

    void requestInitialState() override;
    void sendCommand(const QString &command) override;

    void requestInputLevels();
    void releaseInputLevels();
    void requestDanteState();

private slots:
    void onSettingsDataReceived(QSharedPointer<QObject> data) override;
    void onMuteDataReceived(QSharedPointer<QObject> data) override;
    void onGetRoutingStatusReceived(QSharedPointer<QObject> data) override;
    void onRoutingDataReceived(QSharedPointer<QObject> data) override;
    void onGetPresetDataReceived(QSharedPointer<QObject> data);
    void onLoadPresetDataReceived(QSharedPointer<QObject> data);
    void onSavePresetDataReceived(QSharedPointer<QObject> data);
    void onDeletePresetDataReceived(QSharedPointer<QObject> data);
    void onResetDataReceived(QSharedPointer<QObject> data);
    void onActiveOutReceived(QSharedPointer<QObject> data);
    void onTimeout();

private:
    explicit CommandGenerator(QObject *parent = nullptr);

    KeyMapper *m_keyMapper = nullptr;
    TcpAdaptor *m_link = nullptr;
};
