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

// What a settings file keeps of the inputs; the rating as ratingIndex, its place in the list
// (-1 for no entry chosen).
TagSettings settingsOf(const MetaTagInput &input, int ratingIndex)
{
    static_assert(TagSettings::keywordCount == MetaTagInput::keywordCount);
    TagSettings settings;
    settings.keywords = input.keywords;
    settings.furtherKeywords = input.furtherKeywords;
    settings.description = input.description;
    settings.author = input.author;
    settings.generator = input.generator;
    if (input.rating)
        settings.rating = ratingIndex;
    settings.noCache = input.noCache;
    settings.redirectTarget = input.redirectTarget;
    return settings;
}

// The entries of the rating list. A settings file stores the position of the chosen entry, so
// this order never changes.
const QStringList &ratingEntries()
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

} // namespace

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

    ui = buildControls(this);

    ui.ratingList->addItems(ratingEntries());
    ui.ratingList->setCurrentIndex(-1);

    connectHandlers();

    centreFramed(this);
    ui.pages->setFocus();
}

Form1::~Form1() = default;

void Form1::connectHandlers()
{
    connect(ui.pages, &QTabWidget::currentChanged, this, &Form1::pageChosen);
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

    // Four switches free their field and colour it white, or lock it on button face.
    const std::pair<QCheckBox *, QWidget *> colouredFields[] = {
        {ui.authorSwitch, ui.authorEdit},
        {ui.generatorSwitch, ui.generatorEdit},
        {ui.ratingSwitch, ui.ratingList},
        {ui.redirectSwitch, ui.redirectEdit},
    };
    for (const auto &[box, field] : colouredFields) {
        connect(box, &QCheckBox::clicked, field,
            [box = box, field = field] { followSwitch(box, field); });
    }
    // Five only lock or free their field; its colour stays.
    const std::pair<QCheckBox *, QLineEdit *> lockedFields[] = {
        {ui.publisherSwitch, ui.publisherEdit},
        {ui.copyrightSwitch, ui.copyrightEdit},
        {ui.pageTopicSwitch, ui.pageTopicEdit},
        {ui.pageTypeSwitch, ui.pageTypeEdit},
        {ui.audienceSwitch, ui.audienceEdit},
    };
    for (const auto &[box, field] : lockedFields) {
        connect(box, &QCheckBox::clicked, field,
            [box = box, field = field] { field->setEnabled(box->isChecked()); });
    }

    connect(ui.loadButton, &QPushButton::clicked, this, &Form1::loadSettings);
    connect(ui.saveButton, &QPushButton::clicked, this, &Form1::saveSettings);
    connect(ui.clearButton, &QPushButton::clicked, this, &Form1::clearInputs);
    connect(ui.pageFileButton, &QPushButton::clicked, this, &Form1::writePageFile);
    connect(ui.copyButton, &QPushButton::clicked, this, &Form1::copyCode);

    // Clicks on the maker's logo and on the banner open the maker's address, clicks on the
    // partner's logo the partner's; each address label opens its own caption.
    const std::pair<ClickableLabel *, ClickableLabel *> links[] = {
        {ui.makerAddress, ui.makerAddress},
        {ui.makerLogo, ui.makerAddress},
        {ui.banner, ui.makerAddress},
        {ui.partnerAddress, ui.partnerAddress},
        {ui.partnerLogo, ui.partnerAddress},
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
    // Half a second into the wait the splash has long been drawn, and the rest of the wait
    // leaves ample time for the window to get ready to be shown. The timer dies with the wait,
    // so this never runs once the window is visible.
    constexpr int readyAfterMilliseconds = 500;
    QTimer prepare;
    prepare.setSingleShot(true);
    connect(&prepare, &QTimer::timeout, this, &Form1::prepareToShow);
    prepare.start(readyAfterMilliseconds);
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
    // 32 pixels: a band of the window's width takes under 100 KB where the whole window would
    // take a megabyte, and fifteen bands are still few passes.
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
    for (int i = 0; i < MetaTagInput::keywordCount; ++i)
        input.keywords[i] = ui.keywordEdits[i]->text();
    input.furtherKeywords = ui.furtherKeywordsEdit->text();
    input.description = ui.descriptionBox->text();
    input.author = ifTicked(ui.authorSwitch, ui.authorEdit->text());
    input.generator = ifTicked(ui.generatorSwitch, ui.generatorEdit->text());
    input.rating = ifTicked(ui.ratingSwitch, ui.ratingList->currentText());
    input.robots = ui.robotsSwitch->isChecked();
    input.publisher = ifTicked(ui.publisherSwitch, ui.publisherEdit->text());
    input.copyright = ifTicked(ui.copyrightSwitch, ui.copyrightEdit->text());
    input.pageTopic = ifTicked(ui.pageTopicSwitch, ui.pageTopicEdit->text());
    input.pageType = ifTicked(ui.pageTypeSwitch, ui.pageTypeEdit->text());
    input.audience = ifTicked(ui.audienceSwitch, ui.audienceEdit->text());
    input.noCache = ui.noCacheSwitch->isChecked();
    input.redirectTarget = ifTicked(ui.redirectSwitch, ui.redirectEdit->text());
    input.german = ui.germanSwitch->isChecked();
    input.contentType = ui.contentTypeSwitch->isChecked();
    return input;
}

void Form1::MakeTAG()
{
    ui.outputBox->setText(composeMetaTags(gatherInput()));
}

void Form1::unloadIT()
{
    ui.descriptionBox->setText(QString());
    ui.outputBox->setText(QString());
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

void Form1::pageChosen()
{
    const int p = ui.pages->currentIndex() + 1;
    for (QWidget *panel : ui.pagePanels)
        panel->hide();
    if (p == 4)
        MakeTAG();
    ui.pagePanels[p - 1]->show();
}

void Form1::stepPage(int step)
{
    // Focus on the strip or its page stays with the strip, so that Tab leads into the new page.
    const QWidget *focus = QApplication::focusWidget();
    const bool onStrip = focus && (focus == ui.pages || ui.pages->isAncestorOf(focus));
    const int count = ui.pages->count();
    ui.pages->setCurrentIndex((ui.pages->currentIndex() + step + count) % count);
    if (onStrip)
        ui.pages->setFocus(Qt::TabFocusReason);
}

void Form1::showOutcome(bool ok, const QString &success, const QString &failure)
{
    if (ok)
        m_desktop.inform(this, windowTitle(), success);
    else
        m_desktop.warn(this, windowTitle(), failure);
}

void Form1::writePageFile()
{
    const QString path = pageFilePath(m_desktop.programFolder);
    const WriteResult result = appendPage(path, ui.outputBox->text(), ui.titleEdit->text());
    showOutcome(result.ok,
        QStringLiteral("Der HTML Code wurde in die Datei index.html geschrieben."), result.error);
}

void Form1::copyCode()
{
    const QString code = ui.outputBox->text();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(code);
    showOutcome(clipboard->text() == code,
        QStringLiteral("Der HTML Code wurde erfolgreich in die Zwischenablage kopiert."),
        QStringLiteral("Der HTML Code konnte nicht in die Zwischenablage kopiert werden."));
}

void Form1::clearInputs()
{
    for (QLineEdit *edit : ui.keywordEdits)
        edit->clear();
    ui.furtherKeywordsEdit->clear();
    ui.descriptionBox->setText(QString());
    ui.outputBox->setText(QString());
    ui.authorEdit->clear();
    ui.generatorEdit->clear();
    ui.redirectEdit->clear();
}

void Form1::applySettings(const TagSettings &settings)
{
    for (int i = 0; i < MetaTagInput::keywordCount; ++i)
        ui.keywordEdits[i]->setText(settings.keywords[i]);
    ui.furtherKeywordsEdit->setText(settings.furtherKeywords);
    ui.descriptionBox->setText(settings.description);
    if (settings.author) {
        ui.authorEdit->setText(*settings.author);
        tick(ui.authorSwitch, ui.authorEdit);
    }
    if (settings.generator) {
        ui.generatorEdit->setText(*settings.generator);
        tick(ui.generatorSwitch, ui.generatorEdit);
    }
    if (settings.rating) {
        // A position the list does not have selects nothing, as -1 does.
        const int position = *settings.rating;
        ui.ratingList->setCurrentIndex(
            position >= 0 && position < ui.ratingList->count() ? position : -1);
        tick(ui.ratingSwitch, ui.ratingList);
    }
    if (settings.noCache)
        ui.noCacheSwitch->setChecked(true);
    if (settings.redirectTarget) {
        ui.redirectEdit->setText(*settings.redirectTarget);
        tick(ui.redirectSwitch, ui.redirectEdit);
    }
}

void Form1::loadSettings()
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

void Form1::saveSettings()
{
    const QString path = Module1::AskSaveFile(this, m_desktop);
    if (path == Module1::cancel)
        return;
    QString error;
    if (!settingsOf(gatherInput(), ui.ratingList->currentIndex()).saveToFile(path, &error))
        m_desktop.warn(this, windowTitle(), error);
}

void Form1::openAddressOf(const ClickableLabel *label)
{
    modUrl::OpenUrl(label->text(), m_desktop.openUrl);
}
