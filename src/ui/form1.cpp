#include "ui/form1.h"

#include "files/pagefile.h"
#include "ui/clickablelabel.h"
#include "ui/controltable.h"
#include "ui/filedialogs.h"
#include "ui/look.h"
#include "ui/modurl.h"
#include "ui/multilinetextbox.h"
#include "ui/pop.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <memory>

namespace {

const QString caption = QStringLiteral("Quendrak - Veltrix - Exklusivversion für Linkfalter");

template<typename T> T *control(const QHash<QString, QWidget *> &controls, const QString &name)
{
    auto *widget = qobject_cast<T *>(controls.value(name));
    Q_ASSERT_X(widget, "Form1", qPrintable(name));
    return widget;
}

QString indexed(const char *array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// A ticked switch makes its field usable and white, an unticked one locks it on button face.
void followSwitch(const QCheckBox *box, QWidget *field)
{
    const bool ticked = box->isChecked();
    field->setEnabled(ticked);
    Look::setBackground(field, ticked ? Look::white() : Look::buttonFace());
}

template<typename T> std::optional<T> ifTicked(const QCheckBox *box, const T &value)
{
    return box->isChecked() ? std::optional<T>(value) : std::nullopt;
}

// A load ticks a switch as a person would, and never unticks one.
void tick(QCheckBox *box, QWidget *field)
{
    box->setChecked(true);
    followSwitch(box, field);
}

} // namespace

const QStringList &Form1::ratingEntries()
{
    static const QStringList entries = {
        QStringLiteral("general"),
        QStringLiteral("mature"),
        QStringLiteral("restricted"),
        QStringLiteral("adult"),
        QStringLiteral("14 years"),
        QStringLiteral("safe for kids"),
    };
    return entries;
}

Form1::Form1(Desktop desktop, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_desktop(std::move(desktop))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption);
    setWindowIcon(QIcon(QPixmap(QStringLiteral(":/veltrix.png"))));
    setFont(Look::windowFont());
    Look::keepLight(this);
    setFixedSize(twipsToPixels(8880), twipsToPixels(6915));

    const QHash<QString, QWidget *> controls = buildControls(this, form1Controls());
    TabStrip1 = control<QTabWidget>(controls, QStringLiteral("TabStrip1"));
    for (int i = 0; i < int(tabn.size()); ++i)
        tabn[i] = controls.value(indexed("tabn", i));
    for (int i = 0; i < int(Text1.size()); ++i)
        Text1[i] = control<QLineEdit>(controls, indexed("Text1", i));
    for (int i = 0; i < int(Text4.size()); ++i)
        Text4[i] = control<QLineEdit>(controls, indexed("Text4", i));
    for (int i = 0; i < int(Check1.size()); ++i)
        Check1[i] = control<QCheckBox>(controls, indexed("Check1", i));
    for (int i : {0, 1, 2, 3, 4, 7})
        Check3[i] = control<QCheckBox>(controls, indexed("Check3", i));
    Check100 = control<QCheckBox>(controls, QStringLiteral("Check100(5)"));
    Check200 = control<QCheckBox>(controls, QStringLiteral("Check200(6)"));
    Check300 = control<QCheckBox>(controls, QStringLiteral("Check300(0)"));
    Check400 = control<QCheckBox>(controls, QStringLiteral("Check400(1)"));
    Check500 = control<QCheckBox>(controls, QStringLiteral("Check500(2)"));
    Text2 = control<MultiLineTextBox>(controls, QStringLiteral("Text2"));
    Text3 = control<MultiLineTextBox>(controls, QStringLiteral("Text3"));
    txtname = control<QLineEdit>(controls, QStringLiteral("txtname"));
    Combo1 = control<QComboBox>(controls, QStringLiteral("Combo1"));
    Command1 = control<QPushButton>(controls, QStringLiteral("Command1"));
    Command2 = control<QPushButton>(controls, QStringLiteral("Command2"));
    Command3 = control<QPushButton>(controls, QStringLiteral("Command3"));
    Command5 = control<QPushButton>(controls, QStringLiteral("Command5"));
    Command6 = control<QPushButton>(controls, QStringLiteral("Command6"));
    Picture1 = control<ClickableLabel>(controls, QStringLiteral("Picture1"));
    Picture2 = control<ClickableLabel>(controls, QStringLiteral("Picture2"));
    Picture4 = control<ClickableLabel>(controls, QStringLiteral("Picture4"));
    Label13 = control<ClickableLabel>(controls, QStringLiteral("Label13"));
    Label28 = control<ClickableLabel>(controls, QStringLiteral("Label28"));

    Combo1->addItems(ratingEntries());
    Combo1->setCurrentIndex(-1);

    connectHandlers();

    centreFramed(this);
    TabStrip1->setFocus();
}

Form1::~Form1() = default;

void Form1::connectHandlers()
{
    connect(TabStrip1, &QTabWidget::currentChanged, this, &Form1::TabStrip1_Click);
    // The usual keys of a tabbed window switch pages wherever the focus is, not only on the
    // strip; Ctrl+Shift+Tab also answers the Backtab that the keyboard reports for it.
    const std::pair<QKeySequence, int> pageKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto &[keys, step] : pageKeys) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { stepPage(step); });
    }

    for (int i = 0; i < int(Check1.size()); ++i)
        connect(Check1[i], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    for (int i = 0; i < int(Check3.size()); ++i) {
        if (Check3[i])
            connect(Check3[i], &QCheckBox::clicked, this, [this, i] { Check3_Click(i); });
    }
    // The five one-element groups only lock or free their field; its colour stays.
    const std::pair<QCheckBox *, QLineEdit *> lockOnly[] = {
        {Check100, Text4[3]},
        {Check200, Text4[4]},
        {Check300, Text4[5]},
        {Check400, Text4[6]},
        {Check500, Text4[7]},
    };
    for (const auto &[box, field] : lockOnly) {
        connect(box, &QCheckBox::clicked, field,
            [box = box, field = field] { field->setEnabled(box->isChecked()); });
    }

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);

    // Clicks on the maker's logo and on the banner open the maker's address, clicks on the
    // partner's logo the partner's; each label opens its own caption.
    const std::pair<ClickableLabel *, ClickableLabel *> links[] = {
        {Label28, Label28},
        {Picture4, Label28},
        {Picture1, Label28},
        {Label13, Label13},
        {Picture2, Label13},
    };
    for (const auto &[target, address] : links) {
        connect(target, &ClickableLabel::clicked, this,
            [this, address = address] { openAddressOf(address); });
    }
}

void Form1::Form_Load()
{
    const auto splash = std::make_unique<pop>();
    splash->show();
    // Some way into the wait, with the splash long drawn, the window gets ready to be shown.
    // The timer dies with the wait, so this never runs once the window is visible.
    QTimer prepare;
    prepare.setSingleShot(true);
    connect(&prepare, &QTimer::timeout, this, &Form1::prepareToShow);
    prepare.start(500);
    Sleep(2);
}

// What the first showing would do after the splash, done while it is still up: polish every
// control, create the native window and its backing store, and draw everything once off screen,
// so that the fonts, the glyphs and the style's pictures are ready. The window then appears as the
// splash goes. It is drawn in bands, so that no picture of the whole window adds to the memory the
// program needs.
void Form1::prepareToShow()
{
    ensurePolished();
    winId();
    backingStore()->resize(size());
    constexpr int bandHeight = 32;
    QPixmap band(QSize(width(), bandHeight) * devicePixelRatioF());
    band.setDevicePixelRatio(devicePixelRatioF());
    for (int top = 0; top < height(); top += bandHeight)
        render(&band, QPoint(), QRegion(0, top, width(), bandHeight));
}

void Form1::Sleep(double Sekunden)
{
    double start = m_desktop.timeOfDay();
    for (double elapsed; Sekunden > (elapsed = m_desktop.timeOfDay() - start);) {
        m_desktop.handlePendingEvents(Sekunden - elapsed);
        // The clock went back: midnight has passed (or the clock was set back).
        if (start > m_desktop.timeOfDay())
            start -= 86400;
    }
}

MetaTagInput Form1::gatherInput() const
{
    MetaTagInput input;
    for (int i = 0; i < MetaTagInput::singleKeywordCount; ++i)
        input.keywords[i] = Text1[i]->text();
    input.furtherKeywords = Text1[15]->text();
    input.description = Text2->text();
    input.author = ifTicked(Check1[0], Text4[0]->text());
    input.generator = ifTicked(Check1[1], Text4[1]->text());
    input.rating = ifTicked(Check3[0], Combo1->currentText());
    input.robots = Check3[7]->isChecked();
    input.publisher = ifTicked(Check100, Text4[3]->text());
    input.copyright = ifTicked(Check200, Text4[4]->text());
    input.pageTopic = ifTicked(Check300, Text4[5]->text());
    input.pageType = ifTicked(Check400, Text4[6]->text());
    input.audience = ifTicked(Check500, Text4[7]->text());
    input.noCache = Check3[1]->isChecked();
    input.redirectTarget = ifTicked(Check3[2], Text4[2]->text());
    input.german = Check3[3]->isChecked();
    input.contentType = Check3[4]->isChecked();
    return input;
}

void Form1::MakeTAG()
{
    Text3->setText(composeMetaTags(gatherInput()));
}

void Form1::unloadIT()
{
    Text2->setText(QString());
    Text3->setText(QString());
    if (m_unloaded)
        return;
    m_unloaded = true;
    close();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing is never refused, whatever asked for it.
    unloadIT();
    event->accept();
}

void Form1::TabStrip1_Click()
{
    const int p = TabStrip1->currentIndex() + 1;
    for (QWidget *panel : tabn)
        panel->hide();
    if (p == 4)
        MakeTAG();
    tabn[p - 1]->show();
}

void Form1::stepPage(int step)
{
    // Focus on the strip or its page stays with the strip, so that Tab leads into the new page.
    const QWidget *focus = QApplication::focusWidget();
    const bool onStrip = focus && (focus == TabStrip1 || TabStrip1->isAncestorOf(focus));
    const int count = TabStrip1->count();
    TabStrip1->setCurrentIndex((TabStrip1->currentIndex() + step + count) % count);
    if (onStrip)
        TabStrip1->setFocus(Qt::TabFocusReason);
}

void Form1::Check1_Click(int index)
{
    followSwitch(Check1[index], Text4[index]);
}

void Form1::Check3_Click(int index)
{
    if (index == 0)
        followSwitch(Check3[0], Combo1);
    else if (index == 2)
        followSwitch(Check3[2], Text4[2]);
}

void Form1::showOutcome(bool ok, const QString &success, const QString &failure)
{
    if (ok)
        m_desktop.inform(this, windowTitle(), success);
    else
        m_desktop.warn(this, windowTitle(), failure);
}

void Form1::Command2_Click()
{
    const QString path = pageFilePath(m_desktop.programFolder);
    const WriteResult result = appendPage(path, Text3->text(), txtname->text());
    showOutcome(result.ok,
        QStringLiteral("Der HTML Code wurde in die Datei index.html geschrieben."), result.error);
}

void Form1::Command5_Click()
{
    const QString code = Text3->text();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(code);
    showOutcome(clipboard->text() == code,
        QStringLiteral("Der HTML Code wurde erfolgreich in die Zwischenablage kopiert."),
        QStringLiteral("Der HTML Code konnte nicht in die Zwischenablage kopiert werden."));
}

void Form1::Command6_Click()
{
    for (QLineEdit *box : Text1)
        box->clear();
    Text2->setText(QString());
    Text3->setText(QString());
    for (int i = 0; i < 3; ++i)
        Text4[i]->clear();
}

TagSettings Form1::gatherSettings() const
{
    TagSettings settings;
    for (int i = 0; i < TagSettings::keywordCount; ++i)
        settings.keywords[i] = Text1[i]->text();
    settings.extraKeywords = Text1[15]->text();
    settings.description = Text2->text();
    settings.author = ifTicked(Check1[0], Text4[0]->text());
    settings.generator = ifTicked(Check1[1], Text4[1]->text());
    settings.rating = ifTicked(Check3[0], Combo1->currentIndex());
    settings.noCache = Check3[1]->isChecked();
    settings.refresh = ifTicked(Check3[2], Text4[2]->text());
    return settings;
}

void Form1::applySettings(const TagSettings &settings)
{
    for (int i = 0; i < TagSettings::keywordCount; ++i)
        Text1[i]->setText(settings.keywords[i]);
    Text1[15]->setText(settings.extraKeywords);
    Text2->setText(settings.description);
    if (settings.author) {
        Text4[0]->setText(*settings.author);
        tick(Check1[0], Text4[0]);
    }
    if (settings.generator) {
        Text4[1]->setText(*settings.generator);
        tick(Check1[1], Text4[1]);
    }
    if (settings.rating) {
        // A position the list does not have selects nothing, as -1 does.
        const int position = *settings.rating;
        Combo1->setCurrentIndex(position >= 0 && position < Combo1->count() ? position : -1);
        tick(Check3[0], Combo1);
    }
    if (settings.noCache)
        Check3[1]->setChecked(true);
    if (settings.refresh) {
        Text4[2]->setText(*settings.refresh);
        tick(Check3[2], Text4[2]);
    }
}

void Form1::Command1_Click()
{
    const QString path = Module1::AskOpenFile(this, m_desktop);
    if (path == Module1::cancel)
        return;
    QString error;
    if (const std::optional<TagSettings> settings = TagSettings::loadFromFile(path, &error))
        applySettings(*settings);
    else
        m_desktop.warn(this, windowTitle(), error);
}

void Form1::Command3_Click()
{
    const QString path = Module1::AskSaveFile(this, m_desktop);
    if (path == Module1::cancel)
        return;
    QString error;
    if (!gatherSettings().saveToFile(path, &error))
        m_desktop.warn(this, windowTitle(), error);
}

void Form1::openAddressOf(const ClickableLabel *label)
{
    modUrl::OpenUrl(label->text(), m_desktop.openUrl);
}
