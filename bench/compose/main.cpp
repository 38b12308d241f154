// Times the composer and the page file append with every input at its largest, each against the
// least bare Qt needs for the same job: joining the same texts into one string, and appending
// the same page as Latin-1 bytes with QFile. Prints key=value lines: the median, fastest and
// slowest of many runs in milliseconds.

#include "core/metatags.h"
#include "files/pagefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr qsizetype fieldLength = 100000;

// German words with umlauts and sharp s, all of which the page's code page holds, cut to length.
QString filledField(const QString &tag)
{
    const QString words = QStringLiteral(
        "Suchmaschinen Übersicht Größe Straße Äpfel Öl Fußgänger Bücher Käse Wörter Ärzte ");
    QString text = tag + QLatin1Char(' ');
    text.reserve(fieldLength);
    while (text.size() < fieldLength)
        text += words;
    text.truncate(fieldLength);
    return text;
}

// Every optional field of the input, in the composer's order.
constexpr std::optional<QString> MetaTagInput::*optionalFields[] = {
    &MetaTagInput::author,
    &MetaTagInput::generator,
    &MetaTagInput::rating,
    &MetaTagInput::publisher,
    &MetaTagInput::copyright,
    &MetaTagInput::pageTopic,
    &MetaTagInput::pageType,
    &MetaTagInput::audience,
    &MetaTagInput::redirectTarget,
};

// All sixteen keyword boxes, the description and every field full; every switch ticked.
MetaTagInput fullInput()
{
    MetaTagInput input;
    for (int i = 0; i < MetaTagInput::keywordCount; ++i)
        input.keywords[i] = filledField(QStringLiteral("k%1").arg(i + 1));
    input.furtherKeywords = filledField(QStringLiteral("further"));
    input.description = filledField(QStringLiteral("description"));
    int n = 0;
    for (const auto field : optionalFields)
        input.*field = filledField(QStringLiteral("field%1").arg(++n));
    input.robots = input.noCache = input.german = input.contentType = true;
    return input;
}

// The floor of composing: every input text once into a string of the composer's output size.
QString joinedInput(const MetaTagInput &input, qsizetype outputSize)
{
    QString text;
    text.reserve(outputSize);
    for (const QString &keyword : input.keywords)
        text += keyword;
    text += input.furtherKeywords;
    text += input.description;
    for (const auto field : optionalFields)
        text += *(input.*field);
    return text;
}

// The floor of appending: the page as Latin-1 bytes in one buffer, written at the end of the file.
bool appendPlainly(const QString &path, const QString &code, const QString &title)
{
    QByteArray page;
    page.reserve(code.size() + title.size() + 96);
    page += "<html>\r\n";
    page += code.toLatin1();
    page += "\r\n<head>\r\n<title>";
    page += title.toLatin1();
    page += "</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n \r\n \r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(page) == page.size();
}

struct Timing
{
    double median = 0, fastest = 0, slowest = 0;
    int runs = 0;
};

// Runs the job a few times untimed, then `runs` times timed; `before` runs untimed each time.
Timing measure(
    int runs, const std::function<void()> &job, const std::function<void()> &before = [] {})
{
    for (int i = 0; i < 3; ++i) {
        before();
        job();
    }
    std::vector<double> ms;
    ms.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        before();
        QElapsedTimer timer;
        timer.start();
        job();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back(), runs};
}

void print(const char *name, const Timing &t)
{
    printf("%s_median_ms=%.4f\n%s_min_ms=%.4f\n%s_max_ms=%.4f\n%s_runs=%d\n", name, t.median, name,
        t.fastest, name, t.slowest, name, t.runs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 51;

    const MetaTagInput input = fullInput();
    const QString title = filledField(QStringLiteral("title"));
    QString code = composeMetaTags(input);
    printf("compose_output_chars=%lld\n", static_cast<long long>(code.size()));
    printf("page_bytes=%lld\n", static_cast<long long>(pageSkeleton(code, title).size()));

    print("compose", measure(runs, [&] { code = composeMetaTags(input); }));
    QString joined;
    print("compose_baseline", measure(runs, [&] { joined = joinedInput(input, code.size()); }));

    QTemporaryDir dir;
    if (!dir.isValid()) {
        fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // Each run appends to a file that already holds one page, as the second click of the day
    // would; the file is cut back to that one page untimed before each run.
    const QString path = pageFilePath(dir.path());
    bool ok = appendPage(path, code, title).ok;
    const qint64 onePage = QFile(path).size();
    const auto cutBack = [&] { QFile::resize(path, onePage); };
    print("append",
        measure(
            runs, [&] { ok = appendPage(path, code, title).ok && ok; }, cutBack));

    const QString plainPath = dir.filePath(QStringLiteral("plain.html"));
    ok = appendPlainly(plainPath, code, title) && ok;
    const qint64 onePlainPage = QFile(plainPath).size();
    const auto cutBackPlain = [&] { QFile::resize(plainPath, onePlainPage); };
    print("append_baseline",
        measure(
            runs, [&] { ok = appendPlainly(plainPath, code, title) && ok; }, cutBackPlain));

    if (!ok) {
        fprintf(stderr, "an append failed\n");
        return 1;
    }
    return 0;
}
