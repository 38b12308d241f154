#pragma once

#include <QPlainTextEdit>

// A text box of several lines whose text, like every text of the program, breaks its lines
// with CR LF, whatever the editor keeps inside. Line breaks typed, pasted or set as CR LF, CR,
// LF or a paragraph separator (U+2029) all come back as CR LF. Every other character comes
// back as it was typed, pasted or set: a no-break space stays one, and so does U+2028, which
// the editor would otherwise hand out as a blank or a line break.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    // Typing, pasting and dropping stop at this many characters of text(), a line break
    // counting two; 0 means no limit. What does not fit never enters the box, so Undo steps
    // back through what the user did. Like the limit of a Windows edit control it binds the
    // user only: setText() takes any text.
    void setMaxLength(int maxLength);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // How many characters of text() typing may still add in place of the selection (and of
    // replaced further characters); unlimited when the box has no limit.
    qsizetype room(qsizetype alsoReplaced = 0) const;

    int m_maxLength = 0;
};
