#include "ui/multilinetextbox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>
#include <limits>

namespace {

const QString crlf = QStringLiteral("\r\n");

// The editor keeps its line breaks as paragraph separators (U+2029); so a U+2029 it is given
// is a line break like any other.
QString outOfEditor(QString raw)
{
    return raw.replace(QChar::ParagraphSeparator, crlf);
}

// The longest start of text that adds at most room characters to text(): CR LF, CR, LF or
// U+2029 become a line break of two, and a surrogate pair is never cut in half.
QString fitting(const QString &text, qsizetype room)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype width = 1; // characters taken from text
        qsizetype cost = 1;  // characters added to text()
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator) {
            cost = 2;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                width = 2;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            width = cost = 2;
        }
        if (used + cost > room)
            break;
        used += cost;
        i += width;
    }
    return text.left(i);
}

// Whether the editor inserts the key's text, following the rule Qt's text controls apply.
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

QString MultiLineTextBox::text() const
{
    return outOfEditor(document()->toRawText());
}

void MultiLineTextBox::setText(const QString &text)
{
    setPlainText(text);
}

void MultiLineTextBox::setMaxLength(int maxLength)
{
    m_maxLength = maxLength;
}

qsizetype MultiLineTextBox::room(qsizetype alsoReplaced) const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<qsizetype>::max();
    const QTextDocument *doc = document();
    // Each paragraph break is one character in the editor and two in text().
    const qsizetype length = doc->characterCount() - 1 + doc->blockCount() - 1;
    const QString selected = textCursor().selectedText();
    const qsizetype replaced
        = selected.size() + selected.count(QChar::ParagraphSeparator) + alsoReplaced;
    return m_maxLength - (length - replaced);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    // Shift+Return breaks the line as Return does; the editor's own soft break would reach
    // the tags as U+2028 instead of a line break.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent plain(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
            event->isAutoRepeat(), event->count());
        keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    if (!isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)
        && room() < crlf.size()) {
        event->accept(); // a line break that does not fit is not typed at all
        return;
    }
    if (!isReadOnly() && typesText(event)) {
        const QString typed = event->text();
        const QString kept = fitting(typed, room());
        if (kept.isEmpty()) {
            event->accept();
            return;
        }
        if (kept != typed) {
            // Only the part that fits.
            QTextCursor cursor = textCursor();
            cursor.insertText(kept);
            setTextCursor(cursor);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    const QString kept = fitting(committed, room(std::max(0, event->replacementLength())));
    if (kept == committed) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    // Plain text only, and only as much of it as fits.
    QMimeData plain;
    plain.setText(fitting(source->text(), room()));
    QPlainTextEdit::insertFromMimeData(&plain);
}

QMimeData *MultiLineTextBox::createMimeDataFromSelection() const
{
    // Copy and drag hand on the selection as text() would, not through the editor's blank for
    // a no-break space.
    auto *data = new QMimeData;
    data->setText(outOfEditor(textCursor().selectedText()));
    return data;
}
