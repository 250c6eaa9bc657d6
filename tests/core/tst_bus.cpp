#include <QtTest>
class TestBus : public QObject { Q_OBJECT private slots: void placeholder() {} };
QTEST_GUILESS_MAIN(TestBus)
#include "tst_bus.moc"
