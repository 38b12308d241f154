#pragma once

#include <QPlainTextEdit>

// A text box of several lines whose text, like every text of the program, breaks its lines
// with CR LF, whatever the editor keeps inside.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    // Typing and pasting stop at this many characters of text(); 0 means no limit. Like the
    // limit of a Windows edit control it binds the user only: setText() takes any text.
    void setMaxLength(int maxLength);
    int maxLength() const { return m_maxLength; }

private:
    void enforceMaxLength(int position, int added);

    int m_maxLength = 0;
    bool m_settingText = false;
};
