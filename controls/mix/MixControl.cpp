/*
 * Assembles the MIX page from ten setting controllers. QML takes a list of channel keys, then asks
 * a getter for the element of a key and receives a plain pointer that the controller still owns.
 * Page visibility is passed on to all the controllers, while a tab click only changes the stored
 * tab name. The controllers are created without a parent argument, so the destructor deletes them
 * itself, in a deliberate order.
 */
#include "controls/mix/MixControl.h"

#include "controls/mix/AutoMixingSettingsControl.h"
#include "controls/mix/BassSettingsControl.h"
#include "controls/mix/CompressorSettingsControl.h"
#include "controls/mix/DelaySettingsControl.h"
#include "controls/mix/LevelSettingsControl.h"
#include "controls/mix/LimiterSettingsControl.h"
#include "controls/mix/LowcutSettingsControl.h"
#include "controls/mix/PanBalanceSettingsControl.h"
#include "controls/mix/PrioritySettingsControl.h"
#include "controls/mix/TrebleSettingsControl.h"
#include "core/Log.h"

#include <QStringList>

namespace {
// These texts are also the tabs' identifiers: m_activeTab holds one of them and buttonClicked
// compares by text.
const char AnalogTab[] = "1-12";
const char AnalogTab8[] = "1-6";
const char DigitalTab[] = "Digital";

// Wraps the keys in a QVariantList because QML can use that directly as a model, with each entry
// arriving as a number.
QVariantList keys(std::initializer_list<int> list)
{
    QVariantList result;
    for (int key : list)
        result.append(key);
    return result;
}

// A plain pointer for QML; the controller keeps owning the element.
template <typename Element>
QVariant borrowed(const QSharedPointer<Element> &element)
{
    // For a key without an element this is a QVariant holding a null pointer, not an invalid
    // QVariant. The pointer dangles once the controller drops the element, so it must not be used
    // beyond the controller's life.
    return QVariant::fromValue(element.data());
}
} // namespace

std::atomic<int> MixControl::s_instances{0};

MixControl::MixControl(QObject *parent)
    : QObject(parent), m_activeTab(QLatin1String(AnalogTab))
{
    Log::traceCreated("MixControl", s_instances);
    createModels();
    createSettingsControls();
}

MixControl::~MixControl()
{
    Log::traceDestroyed("MixControl", s_instances);
    m_inModel.clear();
    m_outModel.clear();
    // The level controller goes first: it ends the input-level stream and
    // saves the edited labels.
    delete m_levelSettings;
    delete m_trebleSettings;
    delete m_bassSettings;
    delete m_lowcutSettings;
    delete m_compressorSettings;
    delete m_prioritySettings;
    delete m_autoMixingSettings;
    delete m_panBalanceSettings;
    delete m_delaySettings;
    delete m_limiterSettings;
}

void MixControl::createModels()
{
    // The lists for both models are built once here, so a change of model only means reading the
    // other list. The Varne-14 has twelve analogue inputs, the Varne-8 six.
    m_inModel = keys({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    m_digitalInModel = keys({17, 18, 19, 20, 21, 22});
    m_inModel8 = keys({1, 2, 3, 4, 5, 6});
    // Lists the Dante keys 19 to 22 as well, although isChannelAvailable answers false for them on
    // the Varne-8, so a level change on them is refused.
    m_digitalInModel8 = keys({17, 18, 19, 20, 21, 22});
    m_outModel = keys({14, 15});
    m_outModel8 = keys({14});
}

void MixControl::createSettingsControls()
{
    // This constructor already requests the input-level stream, before the page is shown. The
    // pointers set in this method are used unchecked by the getters and pageVisibilityChanged, so
    // a new controller must be created here before either can reach it.
    m_levelSettings = new LevelSettingsControl;
    m_trebleSettings = new TrebleSettingsControl;
    m_bassSettings = new BassSettingsControl;
    m_lowcutSettings = new LowcutSettingsControl;
    m_compressorSettings = new CompressorSettingsControl;
    m_prioritySettings = new PrioritySettingsControl;
    m_autoMixingSettings = new AutoMixingSettingsControl;
    m_panBalanceSettings = new PanBalanceSettingsControl;
    m_delaySettings = new DelaySettingsControl;
    m_limiterSettings = new LimiterSettingsControl;
}

void MixControl::setActiveTab(const QString &tab)
{
    // Returning without a signal for an equal name keeps a binding that writes the tab back from
    // looping.
    if (tab == m_activeTab)
        return;
    m_activeTab = tab;
    emit activeTabChanged();
}

QVariant MixControl::mTabButtonNames() const
{
    // The first name equals the initial m_activeTab, so the stored tab is one of this list from
    // the start.
    return QStringList{QLatin1String(AnalogTab), QLatin1String(DigitalTab)};
}

QVariant MixControl::mTabButtonNames8() const
{
    return QStringList{QLatin1String(AnalogTab8), QLatin1String(DigitalTab)};
}

void MixControl::buttonClicked(const QString &buttonName)
{
    // Other names are taken as they come, without a check against the tab lists.
    if (buttonName != m_activeTab)
        setActiveTab(buttonName);
}

void MixControl::pageVisibilityChanged(bool visible)
{
    // Passes on changes only, so a repeated call does not reach the controllers.
    if (visible == m_pageVisible)
        return;
    m_pageVisible = visible;
    // The level controller subscribes to its reports on true and unsubscribes on false; while
    // hidden, its strips keep their last reported values.
    m_levelSettings->pageVisibilityChanged(visible);
    m_prioritySettings->pageVisibilityChanged(visible);
    m_autoMixingSettings->pageVisibilityChanged(visible);
    m_panBalanceSettings->pageVisibilityChanged(visible);
    m_trebleSettings->pageVisibilityChanged(visible);
    m_bassSettings->pageVisibilityChanged(visible);
    m_lowcutSettings->pageVisibilityChanged(visible);
    m_compressorSettings->pageVisibilityChanged(visible);
    m_delaySettings->pageVisibilityChanged(visible);
    m_limiterSettings->pageVisibilityChanged(visible);
}

QVariant MixControl::getLevelObject(int key) const
{
    return borrowed(m_levelSettings->getChannelObject(key));
}

QVariant MixControl::getTrebleObject(int key) const
{
    return borrowed(m_trebleSettings->getChannelObject(key));
}

QVariant MixControl::getBassObject(int key) const
{
    return borrowed(m_bassSettings->getChannelObject(key));
}

// Outputs have no low-cut wheel, so key 14 or 15 yields a null pointer.
QVariant MixControl::getLowcutObject(int key) const
{
    return borrowed(m_lowcutSettings->getChannelObject(key));
}

// The element for key 18 differs from the others: its minimum is 0 instead of 20.
QVariant MixControl::getCompressorObject(int key) const
{
    return borrowed(m_compressorSettings->getChannelObject(key));
}

QVariant MixControl::getPriorityObject(int key) const
{
    return borrowed(m_prioritySettings->getChannelObject(key));
}

// Key 14 has a switch here, key 15 has none and yields a null pointer.
QVariant MixControl::getAutomixObject(int key) const
{
    return borrowed(m_autoMixingSettings->getChannelObject(key));
}

QVariant MixControl::getPanBalanceObject(int key) const
{
    return borrowed(m_panBalanceSettings->getChannelObject(key));
}

// Only the output keys 14 and 15 have a delay wheel; an input key such as 3 yields a null pointer.
QVariant MixControl::getDelayObject(int key) const
{
    return borrowed(m_delaySettings->getChannelObject(key));
}

// Limited to keys 14 and 15 like the delay; inputs have the compressor instead.
QVariant MixControl::getLimiterObject(int key) const
{
    return borrowed(m_limiterSettings->getChannelObject(key));
}
