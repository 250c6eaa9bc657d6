/*
 * Declares the object that lets QML name resources by enumeration value instead of by path or
 * text. The enumerators are the keys of the private tables, which the constructor fills, so an
 * enumerator and its table entry have to be added together. The three properties can be written
 * from QML as well, and their setters signal only real changes.
 */
#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class DeviceType;

// What every QML document reaches through "qQmlAttributes": the model flag,
// the size factors, and paths, texts and colours by enumeration value.
class QmlAttributes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isVARNE8 READ isVARNE8 WRITE setIsVARNE8 NOTIFY isVARNE8Changed)
    Q_PROPERTY(double scalingFactor READ scalingFactor WRITE setScalingFactor NOTIFY scalingFactorChanged)
    Q_PROPERTY(double widthScalingFactor READ widthScalingFactor WRITE setWidthScalingFactor NOTIFY
                   widthScalingFactorChanged)
public:
    enum PagePathEnum {
        TrebleBassSettingScale = 0,
        ParentWindowPage = 1,
        MainWindowEnvironment = 2,
        RoutingToOutElement = 3,
        DiscoveredDevices = 4,
        MainLayout = 5
    };
    // Q_ENUM registers the enumeration with the meta-object system, which makes its names known to
    // Qt's type information; the other enumerations here need it for the same reason.
    Q_ENUM(PagePathEnum)

    enum ImagePathEnum {
        ZorvinLogo = 0,
        Splash = 1,
        BusyIndicator = 2,
        FaderCap = 3,
        AudioOff = 4,
        AudioOn = 5,
        EditInput = 6,
        PresetLoad = 7,
        PresetLoaded = 8,
        ArrowClose = 9,
        ArrowExpand = 10
    };
    Q_ENUM(ImagePathEnum)

    enum FontPathEnum { HeadingFont = 0, SubHeadingPath = 1 };
    Q_ENUM(FontPathEnum)

    enum ConstantString { Connecting = 0, Connected = 1, ConnectionLost = 2 };
    // ErrorPopUpControl publishes these same numbers as its popUpVisible value, so renumbering
    // them also changes what the indicator receives; its field starts at a literal 1, meaning
    // Connected.
    Q_ENUM(ConstantString)

    enum VarneColorsEnum {
        // Each number is the position of the colour in Constants::Colors, so the order here must
        // follow that array: RoutingRecButtonColor, 8, yields its ninth entry.
        TextColor = 0,
        TextColorWhite = 1,
        MainTabBackgroundColor = 2,
        MainTabTextColor = 3,
        BorderColor = 4,
        ButtonBorderColor = 5,
        RoutingPageBckColor = 6,
        RoutingButtonONTextColor = 7,
        RoutingRecButtonColor = 8,
        RoutingUSBButtonColor = 9,
        RoutingOut1ButtonColor = 10,
        RoutingOut2ButtonColor = 11
    };
    Q_ENUM(VarneColorsEnum)

    explicit QmlAttributes(QObject *parent = nullptr);
    ~QmlAttributes() override;

    Q_INVOKABLE QString getPagePath(PagePathEnum page) const;
    Q_INVOKABLE QString getImage(ImagePathEnum image) const;
    Q_INVOKABLE QString getFontPath(FontPathEnum font) const;
    Q_INVOKABLE QString getString(ConstantString text) const;
    Q_INVOKABLE QString getColor(VarneColorsEnum color) const;

    bool isVARNE8() const { return m_isVARNE8; }
    double scalingFactor() const { return m_scalingFactor; }
    double widthScalingFactor() const { return m_widthScalingFactor; }
    void setIsVARNE8(bool varne8);
    void setScalingFactor(double factor);
    void setWidthScalingFactor(double factor);

signals:
    void isVARNE8Changed();
    // Either model flag changed: what a channel's controls may do can differ.
    void deviceFlagsChanged();
    void scalingFactorChanged();
    void widthScalingFactorChanged();

public slots:
    // Takes no argument, so one slot can serve both flag signals; it reads the model flag from
    // DeviceType itself.
    void deviceVersionChanged();

private:
    QMap<int, QString> m_pagePaths;
    QMap<int, QString> m_images;
    QMap<int, QString> m_fonts;
    QMap<int, QString> m_strings;
    QMap<int, QString> m_colors;
    DeviceType *m_deviceType = nullptr;
    // Holds true until a flag signal or a write from QML changes it; the constructor does not read
    // the current flag from DeviceType.
    bool m_isVARNE8 = true;
    // At 1.0 a size multiplied by the factor stays as it is.
    double m_scalingFactor = 1.0;
    double m_widthScalingFactor = 1.0;
};
