#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The names shown for each channel key. Edited names are kept in the native
// settings store, tagged with the mixer address they were edited for, and
// come back only when that address is connected again. GUI thread only.
class LabelMap : public QObject
{
    Q_OBJECT
public:
    static LabelMap *getInstance();

    // Saves the edited labels; the next getInstance() makes a fresh table.
    ~LabelMap() override;

    QString getLabel(int channelKey) const;
    // Ignores an empty label and a key that is not in the table.
    void setLabel(int channelKey, const QString &label);
    // Takes the stored labels when they were saved for this address.
    void loadLabels(const QString &ip);

    static const char *organizationName() { return "Varne"; }
    static const char *applicationName() { return "VarneRemote"; }

private:
    LabelMap();
    void setDefaults();

    QMap<int, QString> m_labels;
    QMap<int, QString> m_changedLabels;
    QString m_ip;

    static LabelMap *s_instance;
};
