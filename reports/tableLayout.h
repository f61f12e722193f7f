#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The tables of weld records in the reports. A table layout is a map:
//   "valuesList"    list of rows, each a QStringList of cell texts
//   "widthList"     width in pixels of the cell of each index
//   "divisionList"  per cell index: true when the cell is one of a stack of
//                   cells sharing one column, false for a full-height cell
//   "divisionCount" how many stacked cells share a column
namespace TableLayout {

enum RowKind { ExampleRow = -1, TitlesRow = 0, UnitsRow = 1, DataRows = 2 };

// The layout of one kind of row for a welder type. mode 0 is the record
// table; 1 or 2 is the stage table for "BZW" and the record table for the
// other types. Widths are multiples of `unit`. Data rows are one per weld
// for the record tables and the five stages of the first weld for the stage
// table. An unknown type or mode gives no rows, widths or flags.
QVariantMap buildTableLayout(const QVariantList &welds, const QString &welderType, int mode, int rowKind,
                             int unit, int divisionCount);

// Per cell of a type's record table: whether it holds a name (investor,
// contractor, operator, site, the fitting's producer and type). Their
// columns take the room that the others do not need.
QList<bool> nameCells(const QString &welderType);

} // namespace TableLayout
