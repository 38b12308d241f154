// The least a Qt Widgets window of the program's size and kind costs: a tab widget with 50 line
// edits on its first page, nothing loaded, no pictures, no styling of its own.

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFixedSize(592, 461);

    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(8, 8, 576, 445);
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Eingaben"));
    // Two columns of 25, placed by hand like the program's controls.
    for (int i = 0; i < 50; ++i) {
        auto *edit = new QLineEdit(page);
        edit->setGeometry(8 + (i / 25) * 280, 6 + (i % 25) * 16, 270, 15);
    }
    for (const char *caption : {"Zwei", "Drei", "Vier"})
        tabs->addTab(new QWidget, QString::fromLatin1(caption));

    window.show();
    return QApplication::exec();
}
