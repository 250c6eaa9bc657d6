/*
 * Makes the C++ controls usable from QML by registering each one with the QML type system at
 * version 1.0. A small template covers the controls that documents create themselves, while the
 * attributes class goes in separately as a type that documents can name but not create. The
 * registrations are global to the process and keep no state here. An import is resolved while its
 * document loads, so they have to be in place by then.
 */
#include "app/QmlTypes.h"

#include "controls/equalizer/EqualizerSettingsControl.h"
#include "controls/mix/AutoMixingSettingsControl.h"
#include "controls/mix/BassSettingsControl.h"
#include "controls/mix/CompressorSettingsControl.h"
#include "controls/mix/DelaySettingsControl.h"
#include "controls/mix/LevelSettingsControl.h"
#include "controls/mix/LimiterSettingsControl.h"
#include "controls/mix/LowcutSettingsControl.h"
#include "controls/mix/MixControl.h"
#include "controls/mix/PanBalanceSettingsControl.h"
#include "controls/mix/PrioritySettingsControl.h"
#include "controls/mix/TrebleSettingsControl.h"
#include "controls/presets/PresetSettingsControl.h"
#include "controls/routing/RoutingToOutElementControl.h"
#include "controls/routing/RoutingToRecControl.h"
#include "controls/routing/RoutingToUSBControl.h"
#include "controls/shell/DiscoveredDevicesControl.h"
#include "controls/shell/ErrorPopUpControl.h"
#include "controls/shell/MainWindowControl.h"
#include "controls/shell/QmlAttributes.h"
#include "controls/shell/SplashScreenControl.h"

#include <QtQml>

namespace {
// Each control is its own module: a document imports it as "import Name 1.0".
template <typename T>
void registerControl(const char *name)
{
    // T needs a default constructor, since the QML engine creates the object. The one string
    // serves as module and element name: "MixControl" gives the module MixControl 1.0 with the
    // element MixControl.
    qmlRegisterType<T>(name, 1, 0, name);
}
} // namespace

void registerQmlTypes()
{
    // Documents refer to these strings, not to the C++ classes: a changed string still compiles,
    // but documents using the old one no longer load.
    registerControl<MainWindowControl>("MainWindowControl");
    registerControl<LevelSettingsControl>("LevelSettingsControl");
    registerControl<TrebleSettingsControl>("TrebleSettingsControl");
    registerControl<BassSettingsControl>("BassSettingsControl");
    registerControl<LowcutSettingsControl>("LowcutSettingsControl");
    registerControl<LimiterSettingsControl>("LimiterSettingsControl");
    registerControl<CompressorSettingsControl>("CompressorSettingsControl");
    registerControl<AutoMixingSettingsControl>("AutoMixingSettingsControl");
    registerControl<PanBalanceSettingsControl>("PanBalanceSettingsControl");
    registerControl<PrioritySettingsControl>("PrioritySettingsControl");
    registerControl<DelaySettingsControl>("DelaySettingsControl");
    registerControl<RoutingToOutElementControl>("RoutingToOutElementControl");
    registerControl<EqualizerSettingsControl>("EqualizerSettingsControl");
    registerControl<RoutingToUSBControl>("RoutingToUSBControl");
    registerControl<RoutingToRecControl>("RoutingToRecControl");
    registerControl<PresetSettingsControl>("PresetSettingsControl");
    registerControl<SplashScreenControl>("SplashScreenControl");
    registerControl<ErrorPopUpControl>("ErrorPopUpControl");
    registerControl<MixControl>("MixControl");
    registerControl<DiscoveredDevicesControl>("DiscoveredDevicesControl");
    // Registered for its enumerations: an element of this type in a document fails with this
    // message. The instance documents use is the context property set in Application::start().
    qmlRegisterUncreatableType<QmlAttributes>("QmlAttributes", 1, 0, "QmlAttributes",
                                              QStringLiteral("cannot create QmlAttributes"));
}
