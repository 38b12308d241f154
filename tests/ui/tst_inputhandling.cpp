#include "fakedesktop.h"
#include "guitestmain.h"
#include "ui/form1.h"
#include "ui/look.h"
#include "widgetstate.h"

#include <QtTest>
#include <QtWidgets>

// The switches of the settings page and the clear command.
class TestInputHandling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchFollows_data();
    void switchFollows();
    void valueSurvivesUntick();
    void switchesWithoutField_data();
    void switchesWithoutField();
    void clearEmptiesTextInputsOnly();
};

namespace {

// Enabled state and background of every control, to see what a handler touched.
QMap<QString, QString> snapshot(QWidget *form)
{
    QMap<QString, QString> state;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->text();
        if (auto *box = qobject_cast<QCheckBox *>(w))
            text = QString::number(box->isChecked());
        state.insert(w->objectName(),
            QStringLiteral("%1 %2 %3").arg(w->isEnabled()).arg(backgroundOf(w).name(), text));
    }
    return state;
}

// Ticks or unticks the way a person does: with the mouse or the space key.
void toggle(QCheckBox *box, bool byKeyboard)
{
    if (byKeyboard) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    } else {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
}

} // namespace

void TestInputHandling::switchFollows_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<bool>("colourFollows");
    QTest::addColumn<bool>("byKeyboard");

    const struct
    {
        const char *box;
        const char *field;
        bool colourFollows;
    } pairs[] = {
        {"Check1(0)", "Text4(0)", true},
        {"Check3(0)", "Combo1", true},
        {"Check3(2)", "Text4(2)", true},
        {"Check100(5)", "Text4(3)", false},
        {"Check200(6)", "Text4(4)", false},
        {"Check300(0)", "Text4(5)", false},
        {"Check400(1)", "Text4(6)", false},
        {"Check500(2)", "Text4(7)", false},
    };
    for (const auto &pair : pairs) {
        for (bool keyboard : {false, true}) {
            QTest::addRow("%s %s", pair.box, keyboard ? "space key" : "mouse")
                << QString::fromLatin1(pair.box) << QString::fromLatin1(pair.field)
                << pair.colourFollows << keyboard;
        }
    }
}

void TestInputHandling::switchFollows()
{
    QFETCH(QString, switchName);
    QFETCH(QString, fieldName);
    QFETCH(bool, colourFollows);
    QFETCH(bool, byKeyboard);

    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    child<QTabWidget>(&form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    auto *box = child<QCheckBox>(&form, switchName);
    QWidget *field = child(&form, fieldName);
    const QColor before = backgroundOf(field);
    QVERIFY(!field->isEnabled());

    toggle(box, byKeyboard);
    QVERIFY(box->isChecked());
    QVERIFY(field->isEnabled());
    QCOMPARE(backgroundOf(field), QColor(Qt::white));

    toggle(box, byKeyboard);
    QVERIFY(!box->isChecked());
    QVERIFY(!field->isEnabled());
    // The left-hand fields turn to button face, even the redirect field that started white;
    // the right-hand fields stay as they were.
    QCOMPARE(backgroundOf(field), colourFollows ? Look::buttonFace() : before);
}

void TestInputHandling::valueSurvivesUntick()
{
    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    child<QTabWidget>(&form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    auto *box = child<QCheckBox>(&form, QStringLiteral("Check1(0)"));
    auto *author = child<QLineEdit>(&form, QStringLiteral("Text4(0)"));

    box->click();
    QTest::keyClicks(author, QStringLiteral("Anna"));
    box->click();
    QCOMPARE(author->text(), QStringLiteral("Anna"));

    box->click();
    author->setFocus();
    author->end(false);
    QTest::keyClicks(author, QStringLiteral(" Muster"));
    QCOMPARE(author->text(), QStringLiteral("Anna Muster"));
}

void TestInputHandling::switchesWithoutField_data()
{
    QTest::addColumn<QString>("switchName");
    for (const char *name : {"Check3(1)", "Check3(3)", "Check3(4)", "Check3(7)"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestInputHandling::switchesWithoutField()
{
    QFETCH(QString, switchName);
    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    child<QTabWidget>(&form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    auto *box = child<QCheckBox>(&form, switchName);

    QMap<QString, QString> before = snapshot(&form);
    box->click();
    QVERIFY(box->isChecked());
    QMap<QString, QString> after = snapshot(&form);
    before.remove(switchName);
    after.remove(switchName);
    QCOMPARE(after, before);
}

void TestInputHandling::clearEmptiesTextInputsOnly()
{
    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    auto *strip = child<QTabWidget>(&form, QStringLiteral("TabStrip1"));

    QStringList cleared;
    for (int i = 0; i <= 15; ++i)
        cleared << QStringLiteral("Text1(%1)").arg(i);
    cleared << QStringList({"Text4(0)", "Text4(1)", "Text4(2)"});
    const QStringList kept
        = {"Text4(3)", "Text4(4)", "Text4(5)", "Text4(6)", "Text4(7)", "txtname"};
    for (const QString &name : cleared + kept)
        child<QLineEdit>(&form, name)->setText(QStringLiteral("Wert ") + name);
    child<QPlainTextEdit>(&form, QStringLiteral("Text2"))->setPlainText(QStringLiteral("Text"));
    for (const char *name : {"Check1(0)", "Check3(0)", "Check3(2)", "Check100(5)", "Check3(7)"})
        child<QCheckBox>(&form, QLatin1String(name))->click();
    child<QComboBox>(&form, QStringLiteral("Combo1"))->setCurrentIndex(2);
    strip->setCurrentIndex(3);
    QVERIFY(!child<QPlainTextEdit>(&form, QStringLiteral("Text3"))->toPlainText().isEmpty());

    QMap<QString, QString> before = snapshot(&form);
    child<QPushButton>(&form, QStringLiteral("Command6"))->click();

    for (const QString &name : cleared)
        QCOMPARE(child<QLineEdit>(&form, name)->text(), QString());
    QCOMPARE(child<QPlainTextEdit>(&form, QStringLiteral("Text2"))->toPlainText(), QString());
    QCOMPARE(child<QPlainTextEdit>(&form, QStringLiteral("Text3"))->toPlainText(), QString());
    // Nothing else changed: no switch, no enabled state, no colour, no other text.
    QMap<QString, QString> after = snapshot(&form);
    for (const QString &name : cleared) {
        before.remove(name);
        after.remove(name);
    }
    QCOMPARE(after, before);
    QCOMPARE(child<QComboBox>(&form, QStringLiteral("Combo1"))->currentIndex(), 2);

    // The generator switch stays ticked, so its tag is now written empty.
    strip->setCurrentIndex(0);
    strip->setCurrentIndex(3);
    QVERIFY(child<QPlainTextEdit>(&form, QStringLiteral("Text3"))
                ->toPlainText()
                .contains(QStringLiteral("<meta name=\"generator\" content=\"\">")));
}

VELTRIX_GUI_TEST_MAIN(TestInputHandling)
#include "tst_inputhandling.moc"
