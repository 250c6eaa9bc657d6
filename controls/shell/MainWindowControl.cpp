#include "controls/shell/MainWindowControl.h"

#include "controls/mix/ElementMessages.h"
#include "core/Log.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/PublishKeys.h"
#include "core/SettingsParsedData.h"
#include "core/TabMap.h"
#include "core/UiLabels.h"

#include <QStringList>

namespace {
std::atomic<int> s_instances{0};

// The MIX page's refresh chain: the type each step selects and the wait before the next.
struct RefreshStep
{
    int settingType;
    int nextDelayMs;
};
constexpr RefreshStep RefreshChain[] = {{7, 100}, {8, 200}, {2, 200}, {3, 200}, {4, 200},
                                        {6, 200}, {5, 200}, {10, 100}, {1, 0}};
constexpr int RefreshSteps = int(sizeof(RefreshChain) / sizeof(RefreshChain[0]));

constexpr int MixFirstStepDelayMs = 100;
// How long after the app selects a type the mixer's reports of it count as
// answers to that selection rather than a change made at the mixer.
constexpr int OwnAnswerWindowMs = 1000;
constexpr int RouteSecondSelectionDelayMs = 50;

QString tabForSettingType(int settingType, bool varne8)
{
    if (settingType >= 1 && settingType <= 10)
        return QString::fromLatin1(UiLabels::Mix);
    if (settingType == 11 || settingType == 12)
        return QString::fromLatin1(UiLabels::Route);
    if (settingType == 13 || (settingType == 14 && varne8))
        return QString::fromLatin1(UiLabels::Equalizer);
    if (settingType == 15)
        return QString::fromLatin1(UiLabels::Presets);
    return QString();
}
} // namespace

MainWindowControl::MainWindowControl(QObject *parent)
    : QObject(parent)
    , m_activeTab(QString::fromLatin1(UiLabels::Mix))
    , m_keyMapper(KeyMapper::getInstance())
    , m_deviceType(DeviceType::getInstance())
{
    Log::traceCreated("MainWindowControl", s_instances);
    m_selectionsBefore = ElementMessages::selectionCount();
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &MainWindowControl::onTimeOver);
    m_routeTimer.setSingleShot(true);
    m_routeTimer.setInterval(RouteSecondSelectionDelayMs);
    connect(&m_routeTimer, &QTimer::timeout, this, &MainWindowControl::onTimeout);

    publishSelection(2);
    selectPage(m_activeTab);
}

MainWindowControl::~MainWindowControl()
{
    // The document ends the subscription on destruction; this covers a control
    // destroyed any other way, so the key's subscriber count stays right.
    if (m_pageVisible)
        m_keyMapper->unsubscribeFromKey(this, &MainWindowControl::onValueChanged,
                                        QString::fromLatin1(PublishKeys::SettingValue));
    Log::traceDestroyed("MainWindowControl", s_instances);
}

QVariant MainWindowControl::mainTabButtonNames() const
{
    return QVariant(QStringList{QString::fromLatin1(UiLabels::Mix), QString::fromLatin1(UiLabels::Route),
                                QString::fromLatin1(UiLabels::Presets), QString::fromLatin1(UiLabels::Equalizer)});
}

void MainWindowControl::buttonClicked(const QString &buttonName)
{
    if (buttonName != m_activeTab)
        setActiveTab(buttonName);
}

void MainWindowControl::pageVisibilityChanged(bool visible)
{
    if (visible == m_pageVisible)
        return;
    m_pageVisible = visible;
    const QString key = QString::fromLatin1(PublishKeys::SettingValue);
    if (visible)
        m_keyMapper->subscribeToKey(this, &MainWindowControl::onValueChanged, key);
    else
        m_keyMapper->unsubscribeFromKey(this, &MainWindowControl::onValueChanged, key);
}

QString MainWindowControl::getActivePage(const QString &tab) const
{
    return TabMap::pagePathForTab(tab);
}

void MainWindowControl::setActiveTab(const QString &tab)
{
    if (tab == m_activeTab)
        return;
    stopPendingSelections();
    m_activeTab = tab;
    emit activeTabChanged();
    selectPage(tab);
}

void MainWindowControl::setSettingValue(int value)
{
    if (value == m_settingValue)
        return;
    m_settingValue = value;
    emit settingValueChanged();
}

void MainWindowControl::setBusyIndicatorVisible(bool visible)
{
    m_busyIndicatorVisible = visible;
    emit busyIndicatorVisibleChanged();
}

void MainWindowControl::onValueChanged(QSharedPointer<QObject> data)
{
    const int settingType = qSharedPointerCast<SettingsParsedData>(data)->channelSettings();
    setSettingValue(settingType);
    // Late answers to the app's own selections (the last page's, arriving
    // after the user has moved on) must not pull the user back; followed,
    // two pages' answers in one batch switch the tabs back and forth for ever.
    if (ElementMessages::selectedRecently(settingType, OwnAnswerWindowMs, m_selectionsBefore))
        return;
    const QString tab = tabForSettingType(m_settingValue, m_deviceType->varneVersion());
    if (!tab.isEmpty())
        setActiveTab(tab);
}

void MainWindowControl::onTimeout()
{
    publishSelection(11);
}

void MainWindowControl::onTimeOver()
{
    if (m_refreshStep < 0 || m_refreshStep >= RefreshSteps)
        return;
    const RefreshStep &step = RefreshChain[m_refreshStep];
    publishSelection(step.settingType);
    if (m_refreshStep + 1 < RefreshSteps) {
        ++m_refreshStep;
        m_refreshTimer.start(step.nextDelayMs);
    } else {
        m_refreshStep = 0;
        setBusyIndicatorVisible(false);
    }
}

void MainWindowControl::selectPage(const QString &tab)
{
    if (tab == QLatin1String(UiLabels::Mix)) {
        publishSelection(9);
        setBusyIndicatorVisible(true);
        m_refreshStep = 0;
        m_refreshTimer.start(MixFirstStepDelayMs);
    } else if (tab == QLatin1String(UiLabels::Route)) {
        publishSelection(12);
        m_routeTimer.start();
    } else if (tab == QLatin1String(UiLabels::Presets)) {
        publishSelection(m_deviceType->varneVersion() ? 15 : 14);
    } else if (tab == QLatin1String(UiLabels::Equalizer)) {
        publishSelection(13);
    }
}

void MainWindowControl::publishSelection(int settingType)
{
    // Through the elements' own path, so that they know the type last selected.
    ElementMessages::selectSettingType(settingType);
}

void MainWindowControl::stopPendingSelections()
{
    // A chain left running would select MIX types under another page, and the
    // mixer's answers would pull the user back to MIX.
    m_routeTimer.stop();
    if (m_refreshTimer.isActive()) {
        m_refreshTimer.stop();
        m_refreshStep = 0;
        setBusyIndicatorVisible(false);
    }
}
