#include "app/QmlTypes.h"

#include "controls/presets/PresetSettingsControl.h"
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
    qmlRegisterType<T>(name, 1, 0, name);
}
} // namespace

void registerQmlTypes()
{
    registerControl<MainWindowControl>("MainWindowControl");
    registerControl<PresetSettingsControl>("PresetSettingsControl");
    registerControl<SplashScreenControl>("SplashScreenControl");
    registerControl<ErrorPopUpControl>("ErrorPopUpControl");
    registerControl<DiscoveredDevicesControl>("DiscoveredDevicesControl");
    qmlRegisterUncreatableType<QmlAttributes>("QmlAttributes", 1, 0, "QmlAttributes",
                                              QStringLiteral("cannot create QmlAttributes"));
}
