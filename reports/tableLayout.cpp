/*
 * Builds table layout maps for weld records: rows, column widths, stacking flags and a division
 * count. Each welder type's column list is the same seven common columns followed by its own, and
 * recordTable turns a list into a title, units or example row, or one row per weld. For "BZW" in
 * modes 1 and 2, stageTable instead gives a fixed five-stage table from the first weld.
 * buildTableLayout picks the table by welder type and mode, and nameCells marks which columns of a
 * type hold names. The translated column lists are rebuilt on each call.
 */
#include "reports/tableLayout.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVector>

namespace TableLayout {

namespace {

// Passed as the row kind for modes other than 0, 1 and 2; it falls to the switch's default, giving
// widths and flags but no rows.
const int NoRows = 99;

// A column's title row text, its unit row text, its example text, the weld map key it shows, its
// width in units and whether it is stacked.
struct Column {
    QString title;
    QString unit;
    QString example;
    QString key;
    int width;
    bool stacked;
};

// A single space fills title and unit cells that have nothing to show.
const QString Blank = QStringLiteral(" ");

// The first seven columns, the same in every record table but for the
// example's date and time and, where a wide column needs the room, the
// width of the date column. The names keep theirs: a name is never cut.
QVector<Column> withCommonColumns(const QString &exampleDate, const QString &exampleTime,
                                  const QVector<Column> &rest, int dateWidth = 11)
{
    // Date and time share dateWidth: 11 units each by default, 9 for the electr table.
    QVector<Column> columns = {
        {QCoreApplication::translate("MainContent", "Nr"), Blank, "1", "nr", 5, false},
        {QCoreApplication::translate("MainContent", "Date"), Blank, exampleDate, "date", dateWidth, true},
        {QCoreApplication::translate("MainContent", "Time"), Blank, exampleTime, "time", dateWidth, true},
        {QCoreApplication::translate("MainContent", "Investor"), Blank, "TORVALEN", "investor", 12, true},
        {QCoreApplication::translate("MainContent", "Contractor"), Blank, "TORVALEN", "contractor", 12, true},
        {QCoreApplication::translate("MainContent", "Operator"), Blank, "TORVALEN", "operatorr", 12, true},
        {QCoreApplication::translate("MainContent", "Constructor"), Blank, "TORVALEN", "construction", 12,
         true},
    };
    // The type's own columns follow the common seven, so their indices start at 7.
    columns += rest;
    return columns;
}

// Twenty columns; the ruler sits at index 12, after the common seven and material, SDR, diameter,
// wall thickness and ambient temperature.
QVector<Column> buttColumns()
{
    return withCommonColumns("2020-05-06", "08:10", {
        {QCoreApplication::translate("MainContent", "Material"), Blank, "PE-100", "material", 9, true},
        {QCoreApplication::translate("MainContent", "SDR"), Blank, "17.0", "SDR", 9, true},
        {QCoreApplication::translate("MainContent", "Diameter"), QCoreApplication::translate("MainContent", "[mm]"),
         "90", "diameter", 9, true},
        {QCoreApplication::translate("MainContent", "Wall thick."), QCoreApplication::translate("MainContent", "[mm]"),
         "5.3", "calcWall", 9, true},
        {QCoreApplication::translate("MainContent", "Amb. temp."), QCoreApplication::translate("MainContent", "[°C]"),
         "+21", "temp", 7, true},
        {QCoreApplication::translate("MainContent", "Ruler"), Blank, "0", "ruller", 7, true},
        {QCoreApplication::translate("MainContent", "Angle"), QCoreApplication::translate("MainContent", "[°]"),
         "0°00'", "angle", 9, true},
        {QCoreApplication::translate("MainContent", "Unit press."), "[N/mm²]", "0.15", "unitP", 9, true},
        {QCoreApplication::translate("MainContent", "Req. heat pl. temp."),
         QCoreApplication::translate("MainContent", "[°C]"), "220", "reqHeatPlateT", 9, true},
        {QCoreApplication::translate("MainContent", "Heat pl. temp."),
         QCoreApplication::translate("MainContent", "[°C]"), "225", "heatPlateT", 9, true},
        {QCoreApplication::translate("MainContent", "Drag press."), QCoreApplication::translate("MainContent", "[bar]"),
         "6.4", "dragP", 8, true},
        {QCoreApplication::translate("MainContent", "Mill press."), QCoreApplication::translate("MainContent", "[bar]"),
         "0.1", "millP", 8, true},
        {QCoreApplication::translate("MainContent", "Result"), Blank, "0", "errorNr", 10, false},
    });
}

// Nineteen columns; narrowing date and time from 11 to 9 frees 4 units toward the 16-unit barcode
// column.
QVector<Column> electrColumns()
{
    return withCommonColumns("2019-01-15", "07:36", {
        {QCoreApplication::translate("MainContent", "Fit. prod."), Blank, "GF", "fitProducer", 10, true},
        {QCoreApplication::translate("MainContent", "Fit. type"), Blank, "Mufa", "fitType", 10, true},
        {QCoreApplication::translate("MainContent", "Diameter"), QCoreApplication::translate("MainContent", "[mm]"),
         "110", "diameter", 7, true},
        {QCoreApplication::translate("MainContent", "Amb. temp."), QCoreApplication::translate("MainContent", "[°C]"),
         "+21", "temp", 7, true},
        {QCoreApplication::translate("MainContent", "Fit. res."), QCoreApplication::translate("MainContent", "[Ω]"),
         "2", "fitResist", 7, true},
        {QCoreApplication::translate("MainContent", "Voltage"), QCoreApplication::translate("MainContent", "[V]"),
         "40", "voltage", 7, true},
        {QCoreApplication::translate("MainContent", "Set time"), QCoreApplication::translate("MainContent", "[s]"),
         "300", "setTime", 7, true},
        {QCoreApplication::translate("MainContent", "Cor. time"), QCoreApplication::translate("MainContent", "[s]"),
         "315", "corTime", 7, true},
        {QCoreApplication::translate("MainContent", "Req. cool. time"),
         QCoreApplication::translate("MainContent", "[min]"), "3:30", "reqCoolTime", 8, true},
        {QCoreApplication::translate("MainContent", "Cool. time"), QCoreApplication::translate("MainContent", "[min]"),
         "3:24", "coolTime", 8, true},
        // A fitting's code has 24 digits: its column holds them on one line
        // at 6 pt, with the room taken from the dates.
        {QCoreApplication::translate("MainContent", "Barcode"), Blank, "220125161", "barcode", 16, false},
        {QCoreApplication::translate("MainContent", "Result"), Blank, "O.K.", "errorNr", 10, false},
    }, 9);
}

// Twenty-one columns, the most of the three types.
QVector<Column> preInsColumns()
{
    return withCommonColumns("2019-01-15", "07:36", {
        {QCoreApplication::translate("MainContent", "Doc. nr"), Blank, "0001", "docNr", 10, true},
        {QCoreApplication::translate("MainContent", "Program"), Blank, "PE-L STD", "program", 10, true},
        {QCoreApplication::translate("MainContent", "Diameter"), QCoreApplication::translate("MainContent", "[mm]"),
         "110", "diameter", 7, true},
        {QCoreApplication::translate("MainContent", "Amb. temp."), QCoreApplication::translate("MainContent", "[°C]"),
         "+21", "temp", 7, true},
        {QCoreApplication::translate("MainContent", "Meas. res."), QCoreApplication::translate("MainContent", "[mΩ]"),
         "133", "measResist", 7, true},
        {QCoreApplication::translate("MainContent", "Cor. res."), QCoreApplication::translate("MainContent", "[mΩ]"),
         "135", "corResist", 7, true},
        {QCoreApplication::translate("MainContent", "Current"), QCoreApplication::translate("MainContent", "[A]"),
         "80", "current", 7, true},
        {QCoreApplication::translate("MainContent", "Voltage"), QCoreApplication::translate("MainContent", "[V]"),
         "24.8", "voltage", 7, true},
        {QCoreApplication::translate("MainContent", "Ph1 time"), QCoreApplication::translate("MainContent", "[s]"),
         "20", "phase1Time", 7, true},
        {QCoreApplication::translate("MainContent", "Tot. time"), QCoreApplication::translate("MainContent", "[s]"),
         "152", "totalTime", 7, true},
        {QCoreApplication::translate("MainContent", "Req. cool. time"),
         QCoreApplication::translate("MainContent", "[min]"), "3:30", "reqCoolTime", 8, true},
        {QCoreApplication::translate("MainContent", "Cool. time"), QCoreApplication::translate("MainContent", "[min]"),
         "3:24", "coolTime", 8, true},
        {QCoreApplication::translate("MainContent", "TWR"), "[1/MK]", "5700", "TWR", 7, false},
        {QCoreApplication::translate("MainContent", "Result"), Blank, "O.K.", "errorNr", 10, false},
    });
}

// The butt-fusion record table shows the ruler reading as a word.
void translateRuler(QStringList &row)
{
    // Index 12 holds the ruler only in buttColumns, which is why callers apply this only when butt
    // is set.
    const int i = 12;
    // Rows too short to reach the ruler are left untouched.
    if (row.size() <= i)
        return;
    const QString value = row.at(i);
    // Only the exact texts "0", "1" and "2" are replaced; any other value stays as it is.
    if (value == QLatin1String("0"))
        row[i] = QCoreApplication::translate("MainContent", "No");
    else if (value == QLatin1String("1"))
        row[i] = QCoreApplication::translate("MainContent", "En");
    else if (value == QLatin1String("2"))
        row[i] = QCoreApplication::translate("MainContent", "Dis");
}

// Widths are the column widths times unit; rowKind picks one title, units or example row, or one
// row per weld.
QVariantMap recordTable(const QVector<Column> &columns, const QVariantList &welds, int rowKind, int unit,
                        bool butt)
{
    QVariantList widths, flags, rows;
    for (const Column &c : columns) {
        widths.append(c.width * unit);
        flags.append(c.stacked);
    }
    // Builds one cell per column, in column order, from the given picker.
    auto column = [&](auto pick) {
        QStringList row;
        row.reserve(columns.size());
        for (const Column &c : columns)
            row.append(pick(c));
        return row;
    };
    switch (rowKind) {
    case TitlesRow:
        rows.append(column([](const Column &c) { return c.title; }));
        break;
    case UnitsRow:
        rows.append(column([](const Column &c) { return c.unit; }));
        break;
    case ExampleRow: {
        QStringList row = column([](const Column &c) { return c.example; });
        // The example row has its ruler word translated like the data, so it shows the same word a
        // real record would.
        if (butt)
            translateRuler(row);
        rows.append(row);
        break;
    }
    case DataRows:
        rows.reserve(welds.size());
        for (const QVariant &value : welds) {
            const QVariantMap weld = value.toMap();
            // Each weld is read as a map by the column's key; a missing key gives an empty cell.
            QStringList row = column([&weld](const Column &c) { return weld.value(c.key).toString(); });
            if (butt)
                translateRuler(row);
            rows.append(row);
        }
        break;
    default:
        break;
    }
    // No division count here; buildTableLayout adds it to every layout.
    return {{QStringLiteral("valuesList"), rows},
            {QStringLiteral("widthList"), widths},
            {QStringLiteral("divisionList"), flags}};
}

QVariantMap stageTable(const QVariantList &welds, int rowKind, int unit)
{
    QVariantList widths, flags, rows;
    // Five unstacked columns: a 12-unit stage name and four 9-unit values.
    for (int w : {12, 9, 9, 9, 9}) {
        widths.append(w * unit);
        flags.append(false);
    }
    const QString alignment = QCoreApplication::translate("MainContent", "Alignment");
    const QString heatingUp = QCoreApplication::translate("MainContent", "Heating-up");
    const QString changeover = QCoreApplication::translate("MainContent", "Changeover");
    const QString joining = QCoreApplication::translate("MainContent", "Joining");
    const QString cooling = QCoreApplication::translate("MainContent", "Cooling");
    const QString dash = QStringLiteral("-");
    const QString bar = QCoreApplication::translate("MainContent", "[bar]");
    // The seconds unit carries a "***" mark, and the requested time title a "**" mark.
    const QString seconds = QCoreApplication::translate("MainContent", "[s]") + QStringLiteral("***");

    switch (rowKind) {
    case TitlesRow:
        rows.append(QStringList{Blank, QCoreApplication::translate("MainContent", "Req. press."),
                                QCoreApplication::translate("MainContent", "Press."),
                                QCoreApplication::translate("MainContent", "Req.") + QStringLiteral("** ")
                                    + QCoreApplication::translate("MainContent", "time"),
                                QCoreApplication::translate("MainContent", "Time")});
        break;
    case UnitsRow:
        rows.append(QStringList{Blank, bar, bar, seconds, seconds});
        break;
    case ExampleRow:
        rows.append(QStringList{alignment, "3.1", "3.4", dash, "21"});
        rows.append(QStringList{heatingUp, dash, "-0.1", "53", "53"});
        rows.append(QStringList{changeover, dash, dash, "6", "5"});
        rows.append(QStringList{joining, dash, dash, "6", "3"});
        rows.append(QStringList{cooling, "3.1", "3.1", "8:01", "8:01"});
        break;
    case DataRows: {
        // An empty list gives no rows; only the first weld is read, one row per stage.
        if (welds.isEmpty())
            break;
        const QVariantMap weld = welds.first().toMap();
        auto v = [&weld](const char *key) { return weld.value(QLatin1String(key)).toString(); };
        rows.append(QStringList{alignment, v("reqAlignP"), v("alignP"), dash, v("alignTime")});
        rows.append(QStringList{heatingUp, dash, v("heatUpP"), v("reqHeatUpTime"), v("heatUpTime")});
        rows.append(QStringList{changeover, dash, dash, v("maxChangeoverTime"), v("changeoverTime")});
        rows.append(QStringList{joining, dash, dash, v("maxJoinTime"), v("joinTime")});
        rows.append(QStringList{cooling, v("reqCoolP"), v("coolP"), v("reqCoolTime"), v("coolTime")});
        break;
    }
    default:
        break;
    }
    return {{QStringLiteral("valuesList"), rows},
            {QStringLiteral("widthList"), widths},
            {QStringLiteral("divisionList"), flags}};
}

} // namespace

QVariantMap buildTableLayout(const QVariantList &welds, const QString &welderType, int mode, int rowKind,
                             int unit, int divisionCount)
{
    // The default layout, with three empty lists, is what an unknown welder type returns.
    QVariantMap layout{{QStringLiteral("valuesList"), QVariantList()},
                       {QStringLiteral("widthList"), QVariantList()},
                       {QStringLiteral("divisionList"), QVariantList()}};
    // Mode 0 is the record table; 1 and 2 are the stage modes.
    const bool recordMode = mode == 0;
    const bool stageMode = mode == 1 || mode == 2;
    // "BZW" in any other mode matches no branch and keeps the empty default.
    if (welderType == QLatin1String("BZW") && recordMode)
        layout = recordTable(buttColumns(), welds, rowKind, unit, true);
    else if (welderType == QLatin1String("BZW") && stageMode)
        layout = stageTable(welds, rowKind, unit);
    // The other types have one table for every mode; an unknown mode gives
    // its columns without rows.
    else if (welderType == QLatin1String("ZEVe"))
        layout = recordTable(electrColumns(), welds, recordMode || stageMode ? rowKind : NoRows, unit, false);
    else if (welderType == QLatin1String("ZEVp") || welderType == QLatin1String("ZEVx"))
        layout = recordTable(preInsColumns(), welds, recordMode || stageMode ? rowKind : NoRows, unit, false);
    // The division count is added in every case, the empty default included.
    layout.insert(QStringLiteral("divisionCount"), divisionCount);
    return layout;
}

QList<bool> nameCells(const QString &welderType)
{
    // Built once; these are the keys of the columns that hold names.
    static const QStringList nameKeys{QStringLiteral("investor"),     QStringLiteral("contractor"),
                                      QStringLiteral("operatorr"),    QStringLiteral("construction"),
                                      QStringLiteral("fitProducer"), QStringLiteral("fitType")};
    // An unknown type leaves this empty, so the result is an empty list.
    QVector<Column> columns;
    if (welderType == QLatin1String("BZW"))
        columns = buttColumns();
    else if (welderType == QLatin1String("ZEVe"))
        columns = electrColumns();
    else if (welderType == QLatin1String("ZEVp") || welderType == QLatin1String("ZEVx"))
        columns = preInsColumns();
    QList<bool> names;
    for (const Column &c : columns)
        names.append(nameKeys.contains(c.key));
    return names;
}

} // namespace TableLayout
