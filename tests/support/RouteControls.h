#pragma once

#include "controls/routing/RoutingToOutElementControl.h"
#include "controls/routing/RoutingToRecControl.h"
#include "controls/routing/RoutingToUSBControl.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The ROUTE page's three controls without the page. Cells are named
// "<column>:<channel key>", the columns being rec, usb, out1 and out2; every
// write to a cell's state is recorded as "<cell>=<0|1>".
class QQuickItem;

class RouteControls
{
public:
    // What a cell of the page shows ("ON", "OFF"): the first text below it
    // that shows anything, whichever document draws the cell.
    static QString shownText(QQuickItem *cell);

    // The poll is stopped unless asked for, so that after the output
    // control's first poll at its creation only what a test does reaches the mixer.
    explicit RouteControls(bool recVisible, bool polling = false);
    ~RouteControls();
    RouteControls(const RouteControls &) = delete;
    RouteControls &operator=(const RouteControls &) = delete;

    QObject *cell(const QString &name) const;
    static QStringList cellNames();
    static bool stateOf(QObject *cell);

    // The cells that are on, in cellNames() order.
    QStringList cellsOn() const;
    // Owner writes, as the mixer's reports make them, every output row
    // counting as reported; then forgets them.
    void setOn(const QStringList &names);
    // What a click in the page does: the shown state is passed, the cell toggles.
    void click(const QString &name);

    QStringList writes;

    RoutingToRecControl rec;
    RoutingToUSBControl usb;
    RoutingToOutElementControl out;

private:
    QObject m_receiver;
};
