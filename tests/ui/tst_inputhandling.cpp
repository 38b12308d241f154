/*
 * Checks that the settings page's switches and the clear command change only what they should.
 * Each test builds a WindowUnderTest, picks a page of TabStrip1, drives controls fetched through
 * child and reads their state back. The snapshot helper turns every named control into one
 * comparable string, so a before map and an after map can be compared whole once the controls that
 * are meant to change are removed from both.
 */
#include "guitestmain.h"
#include "widgetstate.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// The switches of the settings page and the clear command.
class TestInputHandling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueSurvivesUntick();
    void switchesWithoutField_data();
    void switchesWithoutField();
    void clearEmptiesTextInputsOnly();
};

namespace {

// Enabled state and background of every control, to see what a handler touched.
QMap<QString, QString> snapshot(QWidget *form)
{
    // Keyed by object name: a later widget with the same name replaces an earlier one, and unnamed
    // widgets are skipped because they would all share the empty key.
    QMap<QString, QString> state;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->text();
        if (auto *box = qobject_cast<QCheckBox *>(w))
            text = QString::number(box->isChecked());
        // The value is the enabled flag, the background's colour name and the text, e.g. "1
        // #ffffff x" for an enabled line edit on white holding "x"; a check box ends in its check
        // state, 1 or 0, and any other widget ends in an empty text.
        state.insert(w->objectName(),
            QStringLiteral("%1 %2 %3").arg(w->isEnabled()).arg(backgroundOf(w).name(), text));
    }
    return state;
}

} // namespace

void TestInputHandling::valueSurvivesUntick()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    // Index 2 is the settings page, where each field stays locked until its switch is ticked.
    child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    auto *box = child<QCheckBox>(&window.form, QStringLiteral("Check1(0)"));
    auto *author = child<QLineEdit>(&window.form, QStringLiteral("Text4(0)"));

    // Ticking frees the field so the typed keys reach it; unticking locks it again, and the typed
    // text must survive that.
    box->click();
    QTest::keyClicks(author, QStringLiteral("Anna"));
    box->click();
    QCOMPARE(author->text(), QStringLiteral("Anna"));

    // The switch is ticked again first, since keys cannot be typed into a locked field.
    box->click();
    author->setFocus();
    // end(false) puts the cursor after the last character without selecting, so the keys append
    // instead of landing wherever the focus left the cursor.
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
    WindowUnderTest window;
    QVERIFY(window.show());
    child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"))->setCurrentIndex(2);
    auto *box = child<QCheckBox>(&window.form, switchName);

    QMap<QString, QString> before = snapshot(&window.form);
    box->click();
    QVERIFY(box->isChecked());
    QMap<QString, QString> after = snapshot(&window.form);
    // The clicked switch leaves both maps because its own check state is meant to change; every
    // other named control must be identical.
    before.remove(switchName);
    after.remove(switchName);
    QCOMPARE(after, before);
}

void TestInputHandling::clearEmptiesTextInputsOnly()
{
    WindowUnderTest window;
    QVERIFY(window.show());
    auto *strip = child<QTabWidget>(&window.form, QStringLiteral("TabStrip1"));

    // The boxes the clear command must empty: Text1(0) to Text1(15) and Text4(0) to Text4(2),
    // nineteen in all.
    QStringList cleared;
    for (int i = 0; i <= 15; ++i)
        cleared << QStringLiteral("Text1(%1)").arg(i);
    cleared << QStringList({"Text4(0)", "Text4(1)", "Text4(2)"});
    const QStringList kept
        = {"Text4(3)", "Text4(4)", "Text4(5)", "Text4(6)", "Text4(7)", "txtname"};
    // Each box gets a text carrying its own name, so each is non-empty and a mix-up between boxes
    // shows in the comparison.
    for (const QString &name : cleared + kept)
        child<QLineEdit>(&window.form, name)->setText(QStringLiteral("Wert ") + name);
    child<QPlainTextEdit>(&window.form, QStringLiteral("Text2"))
        ->setPlainText(QStringLiteral("Text"));
    // The switches and the list are moved away from their starting state, so the snapshot can show
    // whether the clear command resets any of them.
    for (const char *name : {"Check1(0)", "Check3(0)", "Check3(2)", "Check100(5)", "Check3(7)"})
        child<QCheckBox>(&window.form, QLatin1String(name))->click();
    child<QComboBox>(&window.form, QStringLiteral("Combo1"))->setCurrentIndex(2);
    strip->setCurrentIndex(3);
    QVERIFY(!child<QPlainTextEdit>(&window.form, QStringLiteral("Text3"))->toPlainText().isEmpty());

    QMap<QString, QString> before = snapshot(&window.form);
    child<QPushButton>(&window.form, QStringLiteral("Command6"))->click();

    for (const QString &name : cleared)
        QCOMPARE(child<QLineEdit>(&window.form, name)->text(), QString());
    QCOMPARE(
        child<QPlainTextEdit>(&window.form, QStringLiteral("Text2"))->toPlainText(), QString());
    QCOMPARE(
        child<QPlainTextEdit>(&window.form, QStringLiteral("Text3"))->toPlainText(), QString());
    // Nothing else changed: no switch, no enabled state, no colour, no other text.
    QMap<QString, QString> after = snapshot(&window.form);
    // The emptied boxes leave both maps; the two plain-text editors are not in the snapshot at
    // all, which is why their emptying is checked on its own above.
    for (const QString &name : cleared) {
        before.remove(name);
        after.remove(name);
    }
    QCOMPARE(after, before);
    // The list's chosen entry is not part of the snapshot, so it is checked separately.
    QCOMPARE(child<QComboBox>(&window.form, QStringLiteral("Combo1"))->currentIndex(), 2);

    // The generator switch stays ticked, so its tag is now written empty.
    strip->setCurrentIndex(0);
    // Leaving the output page and coming back produces Text3 again from the cleared inputs.
    strip->setCurrentIndex(3);
    QVERIFY(child<QPlainTextEdit>(&window.form, QStringLiteral("Text3"))
                ->toPlainText()
                .contains(QStringLiteral("<meta name=\"generator\" content=\"\">")));
}

VELTRIX_GUI_TEST_MAIN(TestInputHandling)
#include "tst_inputhandling.moc"
