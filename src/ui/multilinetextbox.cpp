#include "ui/multilinetextbox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace {

const QString crlf = QStringLiteral("\r\n");

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this,
        [this](int position, int, int added) { enforceMaxLength(position, added); });
}

QString MultiLineTextBox::text() const
{
    QString plain = toPlainText();
    return plain.replace(QLatin1Char('\n'), crlf);
}

void MultiLineTextBox::setText(const QString &text)
{
    QString plain = text;
    plain.replace(crlf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_settingText = true;
    setPlainText(plain);
    m_settingText = false;
}

void MultiLineTextBox::setMaxLength(int maxLength)
{
    m_maxLength = maxLength;
}

void MultiLineTextBox::enforceMaxLength(int position, int added)
{
    if (m_maxLength <= 0 || added <= 0 || m_settingText)
        return;
    // A line break counts as the two characters it is in text().
    const int length = document()->characterCount() - 1 + document()->blockCount() - 1;
    int excess = length - m_maxLength;
    if (excess <= 0)
        return;
    QTextCursor cursor(document());
    // The document reports the change with its closing paragraph mark counted in.
    cursor.setPosition(std::min(position + added, document()->characterCount() - 1));
    while (excess > 0 && cursor.position() > position) {
        const bool lineBreak = cursor.atBlockStart();
        cursor.deletePreviousChar();
        excess -= lineBreak ? 2 : 1;
    }
}
