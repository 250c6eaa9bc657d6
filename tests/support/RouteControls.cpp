/*
 * Drives the three routing controls from a test by cell name and logs the state changes their
 * cells signal. The constructor walks cellNames() and connects to each cell through whichever of
 * the two button types it casts to, so cell() is the one place where a name becomes an object. The
 * other methods read and write cells through the buttonState property, and writes fills up as a
 * side effect until setOn() empties it.
 */
#include "support/RouteControls.h"

#include "controls/mix/SettingsOnOffButtonControl.h"
#include "controls/routing/RoutingToOutButtonControl.h"

#include <QQuickItem>

namespace {
const QStringList Columns{QStringLiteral("rec"), QStringLiteral("usb"), QStringLiteral("out1"),
                          QStringLiteral("out2")};
// The keys 13 and 16 have no cell. With 14 and 15 left out of both output columns, cellNames()
// gives 20 + 20 + 18 + 18 = 76 names.
const QList<int> Keys{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18, 19, 20, 21, 22};
} // namespace

RouteControls::RouteControls(bool recVisible, bool polling)
{
    rec.pageVisibilityChanged(recVisible);
    if (!polling)
        out.pageVisibilityChanged(false);
    for (const QString &name : cellNames()) {
        QObject *c = cell(name);
        // The record reads the state back from the cell. m_receiver is the last member, so it is
        // destroyed first and ends these connections before the controls and writes go.
        auto record = [this, name, c] { writes.append(name + QLatin1Char('=') + QString::number(stateOf(c))); };
        if (auto *onOff = qobject_cast<SettingsOnOffButtonControl *>(c))
            QObject::connect(onOff, &SettingsOnOffButtonControl::buttonStateChanged, &m_receiver, record);
        else if (auto *routing = qobject_cast<RoutingToOutButtonControl *>(c))
            QObject::connect(routing, &RoutingToOutButtonControl::buttonStateChanged, &m_receiver, record);
    }
}

RouteControls::~RouteControls()
{
    rec.pageVisibilityChanged(false);
}

QObject *RouteControls::cell(const QString &name) const
{
    const QString column = name.section(QLatin1Char(':'), 0, 0);
    const int key = name.section(QLatin1Char(':'), 1, 1).toInt();
    if (column == QLatin1String("rec"))
        return rec.getChannelObject(key).data();
    if (column == QLatin1String("usb"))
        return usb.getChannelObject(key).data();
    if (column == QLatin1String("out1"))
        return out.getOut1Button(key).data();
    if (column == QLatin1String("out2"))
        return out.getOut2Button(key).data();
    return nullptr;
}

QStringList RouteControls::cellNames()
{
    QStringList names;
    for (const QString &column : Columns) {
        for (int key : Keys) {
            if (column.startsWith(QLatin1String("out")) && (key == 14 || key == 15))
                continue;
            names.append(column + QLatin1Char(':') + QString::number(key));
        }
    }
    return names;
}

bool RouteControls::stateOf(QObject *cell)
{
    return cell && cell->property("buttonState").toBool();
}

QStringList RouteControls::cellsOn() const
{
    QStringList on;
    for (const QString &name : cellNames()) {
        if (stateOf(cell(name)))
            on.append(name);
    }
    return on;
}

void RouteControls::setOn(const QStringList &names)
{
    for (const QString &name : names)
        cell(name)->setProperty("buttonState", true);
    // Every output cell becomes known, not only the named ones, and writes is cleared last so that
    // none of this stays in it.
    for (const QString &name : cellNames()) {
        if (auto *routing = qobject_cast<RoutingToOutButtonControl *>(cell(name)))
            routing->setRoutingKnown(true);
    }
    writes.clear();
}

void RouteControls::click(const QString &name)
{
    QObject *c = cell(name);
    // Read before anything is invoked, so buttonClicked gets the state from before the click even
    // if onControlActive changes it.
    const bool shown = stateOf(c);
    if (qobject_cast<SettingsOnOffButtonControl *>(c))
        QMetaObject::invokeMethod(c, "onControlActive");
    QMetaObject::invokeMethod(c, "buttonClicked", Q_ARG(bool, shown));
}

QString RouteControls::shownText(QQuickItem *cell)
{
    if (!cell)
        return QStringLiteral("no cell");
    // Searched level by level, so a text nearer the cell wins over a deeper one; empty texts are
    // passed over.
    QList<QQuickItem *> todo{cell};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeFirst();
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            return item->property("text").toString();
        todo.append(item->childItems());
    }
    return QString();
}
