#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

class DeviceType;
class KeyMapper;

// The main layout's tab shell: keeps the active tab, selects on the mixer the
// setting types the tab's page shows, and follows the type the mixer reports.
class MainWindowControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
    Q_PROPERTY(int settingValue READ settingValue WRITE setSettingValue NOTIFY settingValueChanged)
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible WRITE setBusyIndicatorVisible NOTIFY
                   busyIndicatorVisibleChanged)
public:
    explicit MainWindowControl(QObject *parent = nullptr);
    ~MainWindowControl() override;

    Q_INVOKABLE QVariant mainTabButtonNames() const;
    Q_INVOKABLE void buttonClicked(const QString &buttonName);
    Q_INVOKABLE void pageVisibilityChanged(bool visible);
    Q_INVOKABLE QString getActivePage(const QString &tab) const;

    QString activeTab() const { return m_activeTab; }
    int settingValue() const { return m_settingValue; }
    bool busyIndicatorVisible() const { return m_busyIndicatorVisible; }
    void setActiveTab(const QString &tab);
    void setSettingValue(int value);
    void setBusyIndicatorVisible(bool visible);

signals:
    void activeTabChanged();
    void settingValueChanged();
    void busyIndicatorVisibleChanged();

public slots:
    void onValueChanged(QSharedPointer<QObject> data);

private slots:
    void onTimeout();
    void onTimeOver();

private:
    void selectPage(const QString &tab);
    void publishSelection(int settingType);
    void stopPendingSelections();

    QString m_activeTab;
    int m_settingValue = 2;
    KeyMapper *m_keyMapper = nullptr;
    bool m_pageVisible = false;
    DeviceType *m_deviceType = nullptr;
    int m_refreshStep = 0;
    bool m_busyIndicatorVisible = true;
    // Only selections made in this layout's life count as its own.
    quint64 m_selectionsBefore = 0;
    // Owned timers, so that leaving a tab can cancel what its selection still had pending.
    QTimer m_refreshTimer;
    QTimer m_routeTimer;
};
