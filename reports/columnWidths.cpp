#include "reports/columnWidths.h"

#include "reports/reportFrame.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMap>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace ReportFrame {

namespace {

// The least width in which a text goes on two lines at most in the font
// (broken at a blank, never inside a word), with half a digit to spare.
double twoLineWidth(const QFontMetricsF &m, const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double best = m.horizontalAdvance(text);
    for (int split = 1; split < words.size(); ++split) {
        best = qMin(best, qMax(m.horizontalAdvance(words.mid(0, split).join(QLatin1Char(' '))),
                               m.horizontalAdvance(words.mid(split).join(QLatin1Char(' ')))));
    }
    return best + m.horizontalAdvance(QLatin1Char('0')) * 0.5 + 1;
}

} // namespace

QList<int> fitColumnWidths(const QFont &font, QPaintDevice *device, double width, const QList<int> &widths,
                           const QList<bool> &division, int divisionCount, const QList<bool> &names,
                           const QStringList &titles, const QList<QStringList> &rows)
{
    const int n = qMax(1, divisionCount);
    const int cells = widths.size();
    // The column of every cell.
    QVector<int> columnOf(cells);
    int columns = 0;
    for (int i = 0, k = 0; i < cells; ++i) {
        if (!division.value(i, false)) {
            k = 0;
            ++columns;
        } else if (k++ == 0) {
            ++columns;
        }
        if (k == n)
            k = 0;
        columnOf[i] = columns - 1;
    }
    // What each column needs: its texts on one line in the font (`need`);
    // for names also on two lines at 6 pt (`least`), and how many cells of
    // each width fit one line at 6 pt (`singles`); its titles on two lines
    // at 6 pt.
    QVector<double> need(columns, 0), least(columns, 0), cap(columns, 0), titleLine(columns, 0);
    QVector<QMap<double, int>> singles(columns);
    QVector<bool> name(columns, false), stacked(columns, false);
    const QFontMetricsF full(font, device);
    QFont six = font;
    six.setPixelSize(qMin(font.pixelSize(), minTextPixelSize(*device)));
    const QFontMetricsF small(six, device);
    // Half a digit on either side of the text, and the half the fit keeps.
    const double pad = full.horizontalAdvance(QLatin1Char('0')) * 1.5;
    const double smallPad = small.horizontalAdvance(QLatin1Char('0'));
    for (int i = 0; i < cells; ++i) {
        const int c = columnOf.at(i);
        cap[c] = qMax(cap.at(c), double(widths.at(i)));
        name[c] = name.at(c) || names.value(i, false);
        stacked[c] = stacked.at(c) || (n > 1 && division.value(i, false));
        if (i < titles.size()) {
            const double title = twoLineWidth(small, titles.at(i));
            need[c] = qMax(need.at(c), title);
            least[c] = qMax(least.at(c), title);
            titleLine[c] = qMax(titleLine.at(c), small.horizontalAdvance(titles.at(i)) + smallPad);
        }
    }
    // Reports repeat their values: each is measured once.
    QVector<QHash<QString, double>> seen(columns);
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size() && i < cells; ++i) {
            const int c = columnOf.at(i);
            const QString &text = row.at(i);
            const auto known = seen.at(c).constFind(text);
            if (known != seen.at(c).constEnd()) {
                if (name.at(c))
                    ++singles[c][known.value()];
                continue;
            }
            // A full-height cell of a row of stacks holds two lines in the
            // font without making the row higher.
            const bool tall = n > 1 && !division.value(i, false);
            need[c] = qMax(need.at(c), (tall ? twoLineWidth(full, text) : full.horizontalAdvance(text)) + pad);
            double single = 0;
            if (name.at(c)) {
                single = qMin(small.horizontalAdvance(text) + smallPad, full.horizontalAdvance(text) + pad);
                ++singles[c][single];
                least[c] = qMax(least.at(c), twoLineWidth(small, text));
            }
            seen[c].insert(text, single);
        }
    }

    // The other columns first, as much as they need of what they have.
    QVector<double> fitted(columns, 0);
    double room = width;
    QList<int> nameColumns;
    for (int c = 0; c < columns; ++c) {
        if (name.at(c)) {
            nameColumns.append(c);
            least[c] = qMin(least.at(c), need.at(c));
            continue;
        }
        fitted[c] = std::ceil(qMin(need.at(c), cap.at(c)));
        room -= fitted.at(c);
    }
    // Short columns that leave the names less than their two lines at 6 pt
    // need: the table keeps its own widths.
    double leastNames = 0;
    for (int c : nameColumns)
        leastNames += qMin(least.at(c), cap.at(c));
    if (room < leastNames)
        return widths;
    // The names: every one on two lines at 6 pt at least; then widths that
    // put the most cells on one line for the room they take; then as much
    // of one line in the font as there is room for, the widest sharing
    // what is left.
    room = qMax(0.0, room);
    QVector<double> base = least;
    double baseTotal = 0, needTotal = 0;
    for (int c : nameColumns) {
        baseTotal += least.at(c);
        needTotal += need.at(c);
    }
    const auto onOneLine = [&](int c, double w) {
        int count = 0;
        for (auto it = singles.at(c).constBegin(); it != singles.at(c).constEnd() && it.key() <= w; ++it)
            count += it.value();
        return count;
    };
    while (baseTotal < room && needTotal > room) {
        int bestColumn = -1;
        double bestWidth = 0, bestGain = 0;
        for (int c : nameColumns) {
            const int now = onOneLine(c, base.at(c));
            for (auto it = singles.at(c).constBegin(); it != singles.at(c).constEnd(); ++it) {
                const double cost = it.key() - base.at(c);
                if (cost <= 0 || baseTotal + cost > room)
                    continue;
                const double gain = (onOneLine(c, it.key()) - now) / cost;
                if (gain > bestGain) {
                    bestGain = gain;
                    bestColumn = c;
                    bestWidth = it.key();
                }
            }
        }
        if (bestColumn < 0)
            break;
        baseTotal += bestWidth - base.at(bestColumn);
        base[bestColumn] = bestWidth;
    }
    // The titles of stacked columns on one line each (a row lower on every
    // page), when the room left is enough for all of them.
    double titlesCost = 0;
    for (int c = 0; c < columns; ++c) {
        if (!name.at(c) && stacked.at(c))
            titlesCost += qMax(0.0, qMin(std::ceil(titleLine.at(c)), cap.at(c)) - fitted.at(c));
    }
    // What the names keep: one line in the font when all fit so, else what
    // was given them above.
    const double kept = needTotal <= room ? needTotal : baseTotal;
    if (kept + titlesCost <= room) {
        for (int c = 0; c < columns; ++c) {
            if (!name.at(c) && stacked.at(c))
                fitted[c] = qMax(fitted.at(c), qMin(std::ceil(titleLine.at(c)), cap.at(c)));
        }
        room -= titlesCost;
    }
    // Too little room even for two lines each: the narrow ones whole, the
    // widest sharing what is left.
    if (baseTotal > room) {
        need = least;
        base.fill(0);
        baseTotal = 0;
        needTotal = 0;
        for (int c : nameColumns)
            needTotal += need.at(c);
    }
    const auto levelled = [&](double level) {
        double total = 0;
        for (int c : nameColumns)
            total += qMin(need.at(c), qMax(base.at(c), level));
        return total;
    };
    double lo = 0, hi = 0;
    for (int c : nameColumns)
        hi = qMax(hi, need.at(c));
    for (int step = 0; step < 40 && needTotal > room; ++step) {
        const double mid = (lo + hi) / 2;
        (levelled(mid) <= room ? lo : hi) = mid;
    }
    // Room to spare widens the other columns up to their own widths first,
    // then the names.
    double spare = room - needTotal;
    if (spare > 0) {
        double want = 0;
        for (int c = 0; c < columns; ++c)
            want += name.at(c) ? 0 : qMax(0.0, cap.at(c) - fitted.at(c));
        const double given = qMin(spare, want);
        for (int c = 0; c < columns && want > 0; ++c) {
            if (!name.at(c))
                fitted[c] = std::floor(fitted.at(c) + given * qMax(0.0, cap.at(c) - fitted.at(c)) / want);
        }
        spare -= given;
    }
    for (int c : nameColumns) {
        double w;
        if (spare >= 0)
            w = need.at(c) + spare * need.at(c) / qMax(1.0, needTotal);
        else
            w = qMin(need.at(c), qMax(base.at(c), lo));
        fitted[c] = std::ceil(w);
    }
    QList<int> result;
    result.reserve(cells);
    for (int i = 0; i < cells; ++i)
        result.append(int(fitted.at(columnOf.at(i))));
    return result;
}

} // namespace ReportFrame
