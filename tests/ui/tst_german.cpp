/*
 * Checks that the texts Qt itself supplies come out in German: the edit boxes' context menu, the
 * save dialog's labels, buttons, tool tips and column headers, and the question asked before a
 * file is replaced. initTestCase looks up one translation first, so a missing catalogue shows as
 * one clear failure rather than as many mismatches. Menus and dialogs run event loops of their
 * own, so whenShown reads them while they are up. Each action records into locals captured by
 * reference, then closes or rejects, so that the call under test returns. The comparisons run
 * after that.
 */
#include "driving.h"
#include "fakedesktop.h"
#include "guitestmain.h"
#include "ui/filedialogs.h"
#include "windowundertest.h"

#include <QtTest>
#include <QtWidgets>

// Qt's own texts that the window shows, in German whatever the desktop's language. The test
// installs no translation itself: its main sets the application up with the program's own
// configureApplication(), and nothing else makes these texts German.
class TestGerman : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contextMenu_data();
    void contextMenu();
    void saveDialog();
    void replaceQuestion();
};

using Driving::whenShown;

namespace {

// Returns the buttons' texts in the order of the list it is given, mnemonic ampersands included.
QStringList texts(const QList<QAbstractButton *> &buttons)
{
    QStringList result;
    for (const QAbstractButton *button : buttons)
        result.append(button->text());
    return result;
}

} // namespace

void TestGerman::initTestCase()
{
    // One text up front, so that a missing translation is reported as that.
    QVERIFY2(QCoreApplication::translate("QShortcut", "Ctrl") == QLatin1String("Strg"),
        "configureApplication() left Qt's texts in English (is qtbase_de.qm installed?)");
}

void TestGerman::contextMenu_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("single line") << QStringLiteral("Text1(0)");
    QTest::newRow("several lines") << QStringLiteral("Text3");
}

void TestGerman::contextMenu()
{
    QFETCH(QString, box);
    WindowUnderTest window;
    // The box is found by its object name; if there is none, this row fails here.
    auto *widget = window.form.findChild<QWidget *>(box);
    QVERIFY(widget);

    // The menu a right click opens, as it is shown; shown with or without a loop of its own.
    QStringList items;
    QStringList shortcuts;
    const auto menuComes = whenShown<QMenu>([&](QMenu *menu) {
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Qt puts a menu item's shortcut after a tab, so "&Kopieren\tStrg+C" gives the item
            // "&Kopieren" and the shortcut "Strg+C". An item with no shortcut, such as "Löschen",
            // yields only its item.
            const QStringList parts = action->text().split(QLatin1Char('\t'));
            items.append(parts.first());
            if (parts.size() > 1)
                shortcuts.append(parts.last());
        }
        // Closing the menu ends the loop it may be running, so that sendEvent returns.
        menu->close();
    });
    // A click lands on a scrolling box's viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        widget = area->viewport();
    // A mouse-made context-menu request 5 pixels into the widget, with the matching screen
    // position, as a right click would produce.
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    QTRY_VERIFY(!items.isEmpty()); // the menu may still be on its way

    QCOMPARE(items,
        QStringList({"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen",
            "Löschen", "Alles auswählen"}));
    // The keys are named as on a German keyboard.
    QVERIFY(!shortcuts.isEmpty());
    // std::as_const keeps the range-for from detaching the list.
    for (const QString &shortcut : std::as_const(shortcuts))
        QVERIFY2(shortcut.startsWith(QLatin1String("Strg+")), qPrintable(shortcut));
}

void TestGerman::saveDialog()
{
    QTemporaryDir folder;
    QMap<QString, QString> labels;
    QStringList buttons;
    QMap<QString, QString> toolTips;
    QStringList columns;
    // The dialog's parts are read by the object names that Qt's own widget-based dialog gives
    // them; a part that cannot be found leaves its entry empty.
    const auto dialogComes = whenShown<QFileDialog>([&](QFileDialog *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels.insert(label->objectName(), label->text());
        auto *buttonBox = dialog->findChild<QDialogButtonBox *>();
        // With no button box, buttons stays empty and the comparison below fails instead of
        // dereferencing null.
        if (buttonBox)
            buttons = texts(buttonBox->buttons());
        for (const QToolButton *button : dialog->findChildren<QToolButton *>())
            toolTips.insert(button->objectName(), button->toolTip());
        // Header texts are read from the model of the detail view, one per column, from left to
        // right.
        if (auto *view = dialog->findChild<QTreeView *>()) {
            for (int column = 0; column < view->model()->columnCount(); ++column)
                columns.append(view->model()->headerData(column, Qt::Horizontal).toString());
        }
        dialog->reject();
    });
    Module1::AskSaveFile(nullptr, desktopIn(folder.path()));

    // QMap::value gives an empty string for a missing name, so a missing part fails as a mismatch
    // rather than a crash.
    QCOMPARE(labels.value(QStringLiteral("lookInLabel")), QStringLiteral("Suchen in:"));
    QCOMPARE(labels.value(QStringLiteral("fileNameLabel")), QStringLiteral("Datei&name:"));
    QCOMPARE(labels.value(QStringLiteral("fileTypeLabel")), QStringLiteral("Dateien des Typs:"));
    QCOMPARE(buttons, QStringList({"S&peichern", "Abbrechen"}));
    QCOMPARE(toolTips.value(QStringLiteral("backButton")), QStringLiteral("Zurück"));
    QCOMPARE(toolTips.value(QStringLiteral("forwardButton")), QStringLiteral("Vorwärts"));
    QCOMPARE(toolTips.value(QStringLiteral("toParentButton")),
        QStringLiteral("Übergeordnetes Verzeichnis"));
    QCOMPARE(toolTips.value(QStringLiteral("newFolderButton")),
        QStringLiteral("Neuen Ordner erstellen"));
    QCOMPARE(toolTips.value(QStringLiteral("listModeButton")), QStringLiteral("Liste"));
    QCOMPARE(toolTips.value(QStringLiteral("detailModeButton")), QStringLiteral("Details"));
    QCOMPARE(columns, QStringList({"Name", "Größe", "Typ", "Änderungsdatum"}));
}

// Saving over a file asks first, in German, with German buttons.
void TestGerman::replaceQuestion()
{
    QTemporaryDir folder;
    QFile existing(QDir(folder.path()).filePath(QStringLiteral("vorhanden.met")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QString question;
    QStringList buttons;
    const auto dialogComes = whenShown<QFileDialog>([&](QFileDialog *dialog) {
        // Set up inside the dialog's action, before Return is pressed, because Return on an
        // existing file brings up the question as a modal box with its own loop. Its Watching ends
        // when this action returns, so the test fails if no question came. Answering No keeps the
        // file dialog open.
        const auto questionComes = whenShown<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            buttons = texts(box->buttons());
            box->button(QMessageBox::No)->click();
        });
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(QStringLiteral("vorhanden.met"));
        QTest::keyClick(edit, Qt::Key_Return);
        // After No the dialog is still up; rejecting it makes AskSaveFile return Module1::cancel,
        // which is checked below.
        dialog->reject();
    });
    const QString path = Module1::AskSaveFile(nullptr, desktopIn(folder.path()));

    QCOMPARE(question,
        QStringLiteral(
            "Die Datei vorhanden.met existiert bereits.\nSoll sie überschrieben werden?"));
    // Only Yes and No are offered, in that order, with German mnemonics.
    QCOMPARE(buttons, QStringList({"&Ja", "&Nein"}));
    QCOMPARE(path, Module1::cancel);
}

VELTRIX_GUI_TEST_MAIN(TestGerman)

#include "tst_german.moc"
