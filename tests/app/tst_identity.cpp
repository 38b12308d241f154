#include "app/identity.h"

#include <QtTest>

// What the program tells the desktop about itself.
class TestIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameAndVersion();
};

void TestIdentity::nameAndVersion()
{
    Identity::apply();
    // The desktop entry installed as example.quendrak.Veltrix.desktop; Wayland takes it as the
    // window's app id.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("example.quendrak.Veltrix"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(BUILD_VERSION));
}

QTEST_MAIN(TestIdentity)
#include "tst_identity.moc"
