#pragma once

#include <QByteArray>
#include <QString>

// The page file index.html in the program's folder: each write appends one small HTML page
// holding the generated code. The file is only ever appended to, never truncated.

// The page file's path: the folder and "index.html" joined with the platform's path rules, so
// a folder that already ends in a separator (the root of a drive) gets no second one.
QString pageFilePath(const QString &programFolder);

// The ten lines of one page as bytes: "<html>", the code, "<head>", "<title>" title
// "</title>", "</head>", "<body>", "</body>", "</html>", " ", " ". Every line ends in CR LF.
// In the code and in the title, CR LF, LF and CR alone each count as one line break and are
// written as CR LF, so code ending in any break is followed by an empty line before "<head>"
// and empty code gives an empty second line. Windows-1252, with characters it cannot hold as
// character references, so the page's declared charset=iso-8859-1 shows them right.
QByteArray pageSkeleton(const QString &code, const QString &title);

struct WriteResult
{
    bool ok = true;
    QString error; // a complete German sentence naming the file and the reason, for the user
};

// Appends one page skeleton to the file, creating it when missing. The whole skeleton goes
// out in one write; when that fails or falls short (disk full) the file is cut back to its
// old size (or removed again when this call created it), so it never holds half a skeleton.
WriteResult appendPage(const QString &path, const QString &code, const QString &title);
