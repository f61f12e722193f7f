#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFont;
class QPaintDevice;

namespace ReportFrame {

// Widths for a table's cells that fit its texts in `font`, so that a table
// of many rows takes few pages and keeps every name whole. A column (a
// cell, or a stack of `divisionCount` cells) is as wide as its widest value
// needs on one line (a full-height cell beside stacks: on two) and its title
// on two lines at 6 pt, but no wider than `widths` gives it. What that
// leaves of `width` goes to the columns of names (`names`, per cell): first
// so that every name takes at most two lines at 6 pt; then the widths that
// put the most names (counted over `rows`) on one line at 6 pt for the room
// they take; then, when it is enough for all of them, one line for the
// titles of the other stacked columns; then towards one line in the font,
// the widest names sharing what is left. Room to spare widens the other
// columns up to their `widths`, then the names. When the other columns leave
// less than two lines at 6 pt for every name, `widths` is returned.
QList<int> fitColumnWidths(const QFont &font, QPaintDevice *device, double width, const QList<int> &widths,
                           const QList<bool> &division, int divisionCount, const QList<bool> &names,
                           const QStringList &titles, const QList<QStringList> &rows);

} // namespace ReportFrame
