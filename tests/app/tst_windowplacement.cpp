/*
 * Checks, row by row, when the window must be maximised and where its centred frame goes, for
 * screens at the size limit, offset screens and odd frames.
 */
#include "app/WindowPlacement.h"

#include <QtTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void TestWindowPlacement::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QPoint>("position");

    // Centre = ((left + right) / 2, (top + bottom) / 2), right = left + width - 1.
    QTest::newRow("exact minimum") << QRect(0, 0, 1024, 768) << QSize(1024, 768) << false << QPoint(-1, -1);
    QTest::newRow("one row short") << QRect(0, 0, 1024, 767) << QSize(1024, 767) << true << QPoint(-1, 0);
    QTest::newRow("one column short") << QRect(0, 0, 1023, 768) << QSize(1023, 768) << true << QPoint(0, -1);
    // Centre (1919 / 2, 1079 / 2) = (959, 539), less half the frame (512, 384), gives (447, 155).
    QTest::newRow("full hd") << QRect(0, 0, 1920, 1080) << QSize(1024, 768) << false << QPoint(447, 155);
    QTest::newRow("task bar on top") << QRect(0, 40, 1920, 1040) << QSize(1024, 768) << false << QPoint(447, 175);
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QSize(1030, 798) << false << QPoint(2044, 112);
    // Integer division rounds towards zero: (-1280 + -1) / 2 is -640, and -640 - 512 = -1152.
    // Rounding down would give -1153.
    QTest::newRow("screen left of primary") << QRect(-1280, 0, 1280, 1024) << QSize(1024, 768) << false
                                             << QPoint(-1152, 127);
    QTest::newRow("odd frame") << QRect(0, 0, 1366, 768) << QSize(1027, 769) << false << QPoint(169, -1);
}

void TestWindowPlacement::placement()
{
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(bool, maximised);
    QFETCH(QPoint, position);

    // The decision takes the available area alone; the position is compared in maximised rows too.
    QCOMPARE(WindowPlacement::needsMaximise(available), maximised);
    QCOMPARE(WindowPlacement::centredFramePosition(available, frame), position);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
