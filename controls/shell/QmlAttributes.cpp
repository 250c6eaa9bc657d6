/*
 * Gives QML its paths, texts and colours by enumeration value, along with the size factors and the
 * model flag. The constructor fills one table per enumeration from the shared constants, and the
 * getters only look values up afterwards. Changes of either device flag meet in
 * deviceVersionChanged, which copies the model flag and then tells QML to look at both flags
 * again.
 */
#include "controls/shell/QmlAttributes.h"

#include "core/Constants.h"
#include "core/DeviceType.h"
#include "core/PagePaths.h"

QmlAttributes::QmlAttributes(QObject *parent)
    : QObject(parent)
{
    // MainWindowEnvironment has no document of its own: it stays out of the table.
    m_pagePaths.insert(TrebleBassSettingScale, QString::fromLatin1(Constants::TrebleBassSettingsScaleQml));
    m_pagePaths.insert(ParentWindowPage, QString::fromLatin1(PagePaths::ParentWindow));
    m_pagePaths.insert(RoutingToOutElement, QString::fromLatin1(Constants::RoutingToOutElementQml));
    m_pagePaths.insert(DiscoveredDevices, QString::fromLatin1(Constants::DiscoveredDevicesQml));
    m_pagePaths.insert(MainLayout, QString::fromLatin1(PagePaths::MainLayoutWindow));

    m_images.insert(ZorvinLogo, QString::fromLatin1(Constants::LogoImage));
    m_images.insert(Splash, QString::fromLatin1(Constants::SplashImage));
    m_images.insert(BusyIndicator, QString::fromLatin1(Constants::BusyImage));
    m_images.insert(FaderCap, QString::fromLatin1(Constants::FaderCapImage));
    m_images.insert(AudioOff, QString::fromLatin1(Constants::AudioOffImage));
    m_images.insert(AudioOn, QString::fromLatin1(Constants::AudioOnImage));
    m_images.insert(EditInput, QString::fromLatin1(Constants::EditInputImage));
    m_images.insert(PresetLoad, QString::fromLatin1(Constants::CheckMarkPinkImage));
    m_images.insert(PresetLoaded, QString::fromLatin1(Constants::CheckMarkWhiteImage));
    m_images.insert(ArrowClose, QString::fromLatin1(Constants::ArrowCloseImage));
    m_images.insert(ArrowExpand, QString::fromLatin1(Constants::ArrowExpandImage));

    m_fonts.insert(HeadingFont, QString::fromLatin1(Constants::HeadingFontPath));
    m_fonts.insert(SubHeadingPath, QString::fromLatin1(Constants::SubHeadingFontPath));

    // The Constants qualifier matters: inside this class the bare names Connecting, Connected and
    // ConnectionLost are the enumerators 0 to 2, not the texts.
    m_strings.insert(Connecting, QString::fromLatin1(Constants::Connecting));
    m_strings.insert(Connected, QString::fromLatin1(Constants::Connected));
    m_strings.insert(ConnectionLost, QString::fromLatin1(Constants::ConnectionLost));

    // The enumerators index Constants::Colors directly, from 0 to 11 for its 12 entries. A new
    // colour needs an enumerator, an array entry in the same position and a new upper bound here;
    // a bound beyond the array would read past its end.
    for (int i = TextColor; i <= RoutingOut2ButtonColor; ++i)
        m_colors.insert(i, QString::fromLatin1(Constants::Colors[i]));

    m_deviceType = DeviceType::getInstance();
    // The parser writes the flags in the worker thread: those calls arrive queued.
    connect(m_deviceType, &DeviceType::varneVersionChanged, this, &QmlAttributes::deviceVersionChanged);
    connect(m_deviceType, &DeviceType::danteStateChanged, this, &QmlAttributes::deviceVersionChanged);
}

QmlAttributes::~QmlAttributes() = default;

QString QmlAttributes::getPagePath(PagePathEnum page) const
{
    // A value without an entry gives an empty string, as MainWindowEnvironment (2) does; the other
    // getters treat a missing key the same way.
    return m_pagePaths.value(page);
}

QString QmlAttributes::getImage(ImagePathEnum image) const
{
    return m_images.value(image);
}

QString QmlAttributes::getFontPath(FontPathEnum font) const
{
    return m_fonts.value(font);
}

QString QmlAttributes::getString(ConstantString text) const
{
    return m_strings.value(text);
}

QString QmlAttributes::getColor(VarneColorsEnum color) const
{
    return m_colors.value(color);
}

void QmlAttributes::setIsVARNE8(bool varne8)
{
    // Stopping on an equal value keeps bindings on isVARNE8 from being evaluated again when only
    // the Dante flag has changed.
    if (varne8 == m_isVARNE8)
        return;
    m_isVARNE8 = varne8;
    emit isVARNE8Changed();
}

void QmlAttributes::setScalingFactor(double factor)
{
    // Exact comparison: a NaN on either side counts as a change.
    if (factor == m_scalingFactor)
        return;
    m_scalingFactor = factor;
    emit scalingFactorChanged();
}

void QmlAttributes::setWidthScalingFactor(double factor)
{
    // Independent of scalingFactor: setting one factor neither changes nor announces the other.
    if (factor == m_widthScalingFactor)
        return;
    m_widthScalingFactor = factor;
    emit widthScalingFactorChanged();
}

void QmlAttributes::deviceVersionChanged()
{
    // The copy is updated before deviceFlagsChanged goes out, so a handler of that signal reads
    // the new model flag. If only the Dante flag changed, isVARNE8Changed stays silent and
    // deviceFlagsChanged is the one notice QML gets.
    setIsVARNE8(m_deviceType->varneVersion());
    emit deviceFlagsChanged();
}
