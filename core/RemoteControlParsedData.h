#pragma once

#include <QObject>

// Parsed response; filled in the worker thread, read in the GUI thread after publication.
class RemoteControlParsedData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool remoteControlStatus READ remoteControlStatus WRITE setRemoteControlStatus NOTIFY remoteControlStatusChanged)
public:
    explicit RemoteControlParsedData(QObject *parent = nullptr);
    ~RemoteControlParsedData() override;

    bool remoteControlStatus() const { return m_remoteControlStatus; }

    void setRemoteControlStatus(bool value)
    {
        m_remoteControlStatus = value;
        emit remoteControlStatusChanged();
    }

signals:
    void remoteControlStatusChanged();

private:
    bool m_remoteControlStatus = false;
};
