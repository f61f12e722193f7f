#pragma once

// A PDF read back with poppler's tools: a program's standard output, and
// the words of a PDF where pdftotext -bbox places them.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The standard output of a program that ended well; empty otherwise.
inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of a PDF as pdftotext -bbox places it, in points from the top left
// of its page.
struct PdfWord {
    int page;
    QString text;
    QRectF box;
};

inline QList<PdfWord> pdfWords(const QString &path)
{
    QList<PdfWord> words;
    const QString html = run("pdftotext", {"-bbox", path, "-"});
    const QRegularExpression word(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
    int page = 0;
    for (const QString &line : html.split('\n')) {
        if (line.contains("<page "))
            ++page;
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch())
            words.append({page, m.captured(5).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">"),
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}
