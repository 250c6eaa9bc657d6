#include "app/SceneBackend.h"

#include <QtTest>

// The scene graph the app draws with: the software one wherever OpenGL
// would rasterise on the CPU, OpenGL on a GPU, and whatever the user names.
class TestSceneBackend : public QObject
{
    Q_OBJECT
private slots:
    void softwareRasterisers_data();
    void softwareRasterisers();
    void virtualXServerPrefersSoftware();
    void namedBackendStands_data();
    void namedBackendStands();
};

void TestSceneBackend::softwareRasterisers_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<bool>("software");

    QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
    QTest::newRow("softpipe") << "softpipe" << true;
    QTest::newRow("classic swrast") << "Software Rasterizer" << true;
    QTest::newRow("OpenSWR") << "SWR (LLVM 6.0.0, 256 bits)" << true;
    QTest::newRow("Windows OpenGL 1.1") << "GDI Generic" << true;
    QTest::newRow("WARP through D3D12") << "D3D12 (Microsoft Basic Render Driver)" << true;
    QTest::newRow("upper case") << "LLVMPIPE" << true;
    // GPU drivers that are built on LLVM too, or whose names contain the letters.
    QTest::newRow("radeonsi") << "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)" << false;
    QTest::newRow("iris") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
    QTest::newRow("nvidia") << "NVIDIA GeForce GTX 1080/PCIe/SSE2" << false;
    QTest::newRow("virgl") << "virgl (Intel(R) UHD Graphics 620 (KBL GT2))" << false;
    QTest::newRow("letters inside a word") << "Answr 9000" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSceneBackend::softwareRasterisers()
{
    QFETCH(QString, renderer);
    QFETCH(bool, software);
    QCOMPARE(SceneBackend::isSoftwareRasteriser(renderer), software);
}

// Xvfb offers no direct rendering: OpenGL there is always a software rasteriser.
void TestSceneBackend::virtualXServerPrefersSoftware()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    qunsetenv("QT_QUICK_BACKEND");
    qunsetenv("QMLSCENE_DEVICE");
    QVERIFY(SceneBackend::prefersSoftware());
}

void TestSceneBackend::namedBackendStands_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("empty keeps OpenGL") << QByteArray("QT_QUICK_BACKEND") << QByteArray();
    QTest::newRow("named") << QByteArray("QT_QUICK_BACKEND") << QByteArray("software");
    QTest::newRow("older name") << QByteArray("QMLSCENE_DEVICE") << QByteArray("softwarecontext");
}

void TestSceneBackend::namedBackendStands()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    qputenv(variable.constData(), value);
    const bool prefers = SceneBackend::prefersSoftware();
    qunsetenv(variable.constData());
    QVERIFY(!prefers);
}

QTEST_MAIN(TestSceneBackend)
#include "tst_scenebackend.moc"
