#include "driving.h"
#include "fakedesktop.h"
#include "guitestmain.h"
#include "ui/form1.h"

#include <QtTest>
#include <QtWidgets>

using namespace Driving;

// Each input of the window reaches its own place in the tags: no two switches or fields
// swapped, no length limit that the keyword boxes should not have.
class TestWires : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchAddsItsLine_data();
    void switchAddsItsLine();
    void longKeywordComesBackWhole_data();
    void longKeywordComesBackWhole();
};

namespace {

// The tags of the starting inputs.
const QStringList startingLines = {
    QStringLiteral("<meta name=\"keywords\" content=\"\">"),
    QStringLiteral("<meta name=\"description\" content=\"\">"),
    QStringLiteral("<meta name=\"generator\" content=\"Quendrak - Veltrix\">"),
};

// What the copy button puts on the clipboard.
QString copiedCode(QWidget *form)
{
    QApplication::clipboard()->clear();
    QTest::mouseClick(child(form, QStringLiteral("Command5")), Qt::LeftButton);
    return QApplication::clipboard()->text();
}

} // namespace

void TestWires::switchAddsItsLine_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QString>("fieldName"); // empty for a switch without a field
    QTest::addColumn<QString>("typed");     // typed into the field after the tick
    QTest::addColumn<QString>("line");      // the line the tick adds
    QTest::addColumn<int>("position");      // where it stands among the lines

    QTest::newRow("author") << "Check1(0)"
                            << "Text4(0)"
                            << "Anna Muster"
                            << "<meta name=\"author\" content=\"Anna Muster\">" << 2;
    QTest::newRow("rating") << "Check3(0)"
                            << "Combo1"
                            << "mature"
                            << "<meta name=\"rating\" content=\"mature\">" << 3;
    QTest::newRow("robots") << "Check3(7)"
                            << ""
                            << ""
                            << "<meta name=\"robots\" content=\"index,follow\">" << 3;
    QTest::newRow("publisher") << "Check100(5)"
                               << "Text4(3)"
                               << "Verlag Nord"
                               << "<meta name=\"publisher\" content=\"Verlag Nord\">" << 3;
    QTest::newRow("copyright") << "Check200(6)"
                               << "Text4(4)"
                               << "(c) 2026 Nord"
                               << "<meta name=\"copyright\" content=\"(c) 2026 Nord\">" << 3;
    QTest::newRow("page topic") << "Check300(0)"
                                << "Text4(5)"
                                << "Gartenbau"
                                << "<meta name=\"page-topic\" content=\"Gartenbau\">" << 3;
    QTest::newRow("page type") << "Check400(1)"
                               << "Text4(6)"
                               << "Ratgeber"
                               << "<meta name=\"page-type\" content=\"Ratgeber\">" << 3;
    QTest::newRow("audience") << "Check500(2)"
                              << "Text4(7)"
                              << "Hobbygärtner"
                              << "<meta name=\"audience\" content=\"Hobbygärtner\">" << 3;
    QTest::newRow("no cache") << "Check3(1)"
                              << ""
                              << ""
                              << "<meta http-equiv=pragma content=no-cache>" << 3;
    QTest::newRow("redirect")
        << "Check3(2)"
        << "Text4(2)"
        << "beispiel.de"
        << "<meta http-equiv=refresh content=\"5; url=http://www.beispiel.de\">" << 3;
    QTest::newRow("language") << "Check3(3)"
                              << ""
                              << ""
                              << "<meta http-equiv=language content=\"de\">" << 3;
    QTest::newRow("content type")
        << "Check3(4)"
        << ""
        << ""
        << "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">" << 3;
}

// Ticking a switch and filling its field, as a person does, adds exactly its own line.
void TestWires::switchAddsItsLine()
{
    QFETCH(QString, switchName);
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(int, position);

    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    chooseTab(&form, 2);
    auto *box = child<QCheckBox>(&form, switchName);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(box->isChecked());
    if (!fieldName.isEmpty()) {
        QWidget *field = child(&form, fieldName);
        QVERIFY(field->isEnabled());
        field->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->end(false); // the redirect field starts with "http://www."
        typeText(field, typed);
    }
    chooseTab(&form, 3);

    QStringList expected = startingLines;
    expected.insert(position, line);
    QCOMPARE(copiedCode(&form), expected.join(QStringLiteral("\r\n")));
}

void TestWires::longKeywordComesBackWhole_data()
{
    QTest::addColumn<int>("box");
    for (int i = 0; i <= 15; ++i)
        QTest::addRow("Text1(%d)", i) << i;
}

// The keyword boxes have no length limit: 40 000 characters, more than a text box takes by
// default, come back whole.
void TestWires::longKeywordComesBackWhole()
{
    QFETCH(int, box);
    QString keyword;
    for (int i = 0; keyword.size() < 40000; ++i)
        keyword += QStringLiteral("Wort%1 ").arg(i);
    keyword.truncate(40000);

    FakeDesktop fake;
    Form1 form(fake.desktop());
    form.show();
    QWidget *field = child(&form, QStringLiteral("Text1(%1)").arg(box));
    field->setFocus();
    pasteText(field, keyword);
    chooseTab(&form, 3);

    const QString separator = box < 15 ? QStringLiteral(", ") : QString();
    QStringList expected = startingLines;
    expected[0]
        = QStringLiteral("<meta name=\"keywords\" content=\"%1%2\">").arg(keyword, separator);
    QCOMPARE(copiedCode(&form), expected.join(QStringLiteral("\r\n")));
}

VELTRIX_GUI_TEST_MAIN(TestWires)
#include "tst_wires.moc"
