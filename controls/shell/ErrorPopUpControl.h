#pragma once

#include <QObject>
#include <QString>

class TcpAdaptor;

// Turns the link's state text into the number the connection indicator shows
// (the QmlAttributes ConstantString values) and offers retry and terminate.
class ErrorPopUpControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int popUpVisible READ popUpVisible WRITE setPopUpVisible NOTIFY popUpVisibleChanged)
public:
    explicit ErrorPopUpControl(QObject *parent = nullptr);
    ~ErrorPopUpControl() override;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void quit();

    int popUpVisible() const { return m_popUpVisible; }
    void setPopUpVisible(int value);

signals:
    void popUpVisibleChanged();

public slots:
    void onConnectionState(const QString &state);

private:
    int m_popUpVisible = 1;
    TcpAdaptor *m_link = nullptr;
};
