#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class CommandGenerator;
class KeyMapper;
class TcpAdaptor;

// The connection half of the device list, without list or labels. Registered
// for QML; no document creates one.
class SplashScreenControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString connectionState READ connectionState WRITE setConnectionState NOTIFY connectionStateChanged)
public:
    explicit SplashScreenControl(QObject *parent = nullptr);
    ~SplashScreenControl() override;

    Q_INVOKABLE void connectTo(const QString &ip);

    QString connectionState() const { return m_connectionState; }

signals:
    void connectionStateChanged();

public slots:
    void setConnectionState(const QString &state);

private slots:
    void onValueChanged(QSharedPointer<QObject> data);

private:
    TcpAdaptor *m_link = nullptr;
    CommandGenerator *m_commandGenerator = nullptr;
    QString m_connectionState;
    KeyMapper *m_keyMapper = nullptr;
};
