/*
 * Tests how WeldFilter matches welds against criteria, and how WeldTableModel sorts, selects and
 * hands out rows over a WeldListModel. The filter tests build a short weld list for a machine
 * type, turn a criteria map into WeldFilter::Criteria with criteriaFromMap, and require
 * filterWelds and matchingRows to pick the same welds in the list's order. The table tests attach
 * a WeldTableModel to a WeldListModel with setSource and read weld numbers back row by row.
 * Repeated sortBy calls on one column go ascending, then descending, then back to unsorted;
 * applyFilter on the list clears the table's selection.
 */
#include "model/weldFilter.h"
#include "model/weldListModel.h"
#include "model/weldTableModel.h"

#include <QtTest>

namespace {

// Contractor and construction are the same for every weld, so "Kowalski" matches all of them and
// "Site B" matches none.
QVariantMap weld(const QString &nr, const QString &date, const QString &time, const QString &errorNr,
                 const QString &investor, const QString &operatorr)
{
    return {{"nr", nr}, {"date", date}, {"time", time}, {"errorNr", errorNr}, {"investor", investor},
            {"contractor", "Kowalski"}, {"operatorr", operatorr}, {"construction", "Site A"}};
}

// A machine's weld list, not in number order (the filter keeps the list's order).
QVariantList welds(const QString &type)
{
    const bool butt = type == "BZW";
    // The correct code depends on the type: "0" for butt machines and "O.K." for the others, so
    // each result row below is checked against the codes its type produces.
    const QString ok = butt ? "0" : "O.K.";
    // Weld 9 differs from weld 10 only in the letter case of its investor, weld 11 has an empty
    // investor, 23:59 and 00:00 sit at the edges of a day, and weld "x" has neither a readable
    // date nor a readable number.
    return {
        weld("10", "2021-03-09", "07:05", ok, "Gmina", "Nowak"),
        weld("9", "2021-03-09", "07:04", butt ? "3" : "2", "gmina", "Nowak"),
        weld("11", "2021-03-10", "23:59", butt ? "12" : "34", "", "Lis"),
        weld("12", "2022-01-01", "00:00", butt ? "7" : "99", "Gmina", "Lis"),
        weld("x", "bad date", "", ok, "Gmina", "Nowak"),
    };
}

// Reduces welds to their "nr" strings so that whole results compare with a single QCOMPARE.
QStringList numbers(const QVariantList &list)
{
    QStringList nrs;
    for (const QVariant &w : list)
        nrs.append(w.toMap().value("nr").toString());
    return nrs;
}

// A butt machine's welds for the weld table: names in another letter case
// and with Polish letters, site names with numbers, values that cannot be
// read (weld "x"), and equal values (sites of welds 10 and 12).
QVariantMap tableMachine()
{
    // The table's "operator", "site" and "pipe" columns sort by the keys "operatorr",
    // "construction" and "SDR" given here.
    const auto w = [](const QString &nr, const QString &date, const QString &time, const QString &errorNr,
                      const QString &operatorr, const QString &site, const QString &diameter, const QString &sdr) {
        return QVariantMap{{"nr", nr},           {"date", date},         {"time", time},
                           {"errorNr", errorNr}, {"operatorr", operatorr}, {"construction", site},
                           {"diameter", diameter}, {"SDR", sdr}};
    };
    return {{"welderType", "BZW"},
            {"Welds", QVariantList{w("10", "2021-03-09", "07:05", "0", "Łukasz", "Site 10", "110", "11"),
                                   w("9", "2021-03-09", "07:04", "3", "lis", "Site 9", "90", "17"),
                                   w("11", "2021-03-10", "23:59", "12", "Nowak", "", "", "7.4"),
                                   w("12", "2022-01-01", "00:00", "0", "Lis", "Site 10", "315", "11"),
                                   w("x", "bad date", "", "0", "", "Site 2", "x", "")}}};
}

// The weld numbers of the table's rows, in its order.
QString tableNumbers(const WeldTableModel &table)
{
    // The row text is read through the "nr" column, so that column must be among the shown
    // columns.
    const int nr = table.columns().indexOf("nr");
    QStringList nrs;
    for (int row = 0; row < table.rowCount(); ++row)
        nrs.append(table.data(table.index(row, nr), WeldTableModel::TextRole).toString());
    return nrs.join(' ');
}

} // namespace

class TestWeldFilter : public QObject
{
    Q_OBJECT

private slots:
    void filter_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("criteria");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"10", "9", "11", "12", "x"};
        QTest::newRow("nothing set keeps every weld, unreadable ones too") << "BZW" << QVariantMap() << all;
        // Both bounds include their own minute: 07:05 keeps weld 10 but drops weld 9 at 07:04, and
        // 23:59 keeps weld 11 but drops weld 12.
        QTest::newRow("dates inclusive to the minute")
            << "BZW" << QVariantMap{{"dateFrom", "2021-03-09 07:05"}, {"dateTo", "2021-03-10 23:59"}}
            << QStringList{"10", "11"};
        // With no criteria, weld "x" passes, but any date bound drops it because its date cannot
        // be read.
        QTest::newRow("one date bound drops unreadable dates")
            << "BZW" << QVariantMap{{"dateTo", "2021-03-09 07:04"}} << QStringList{"9"};
        // "2021-3-9 7:5" reads the same as "2021-03-09 07:05", so weld 9 at 07:04 is still
        // excluded.
        QTest::newRow("single-digit parts read as numbers")
            << "BZW" << QVariantMap{{"dateFrom", "2021-3-9 7:5"}, {"dateTo", "2021-12-31 23:59"}}
            << QStringList{"10", "11"};
        QTest::newRow("investor exact and case-sensitive")
            << "BZW" << QVariantMap{{"investor", "Gmina"}} << QStringList{"10", "12", "x"};
        // An empty string is a criterion of its own and matches only weld 11, unlike an absent
        // key, which matches every weld.
        QTest::newRow("empty investor is a name of its own")
            << "BZW" << QVariantMap{{"investor", ""}} << QStringList{"11"};
        QTest::newRow("operator") << "BZW" << QVariantMap{{"operatorr", "Lis"}} << QStringList{"11", "12"};
        QTest::newRow("contractor and construction no match")
            << "BZW" << QVariantMap{{"contractor", "Kowalski"}, {"construction", "Site B"}} << QStringList();
        QTest::newRow("butt correct") << "BZW" << QVariantMap{{"result", "correct"}} << QStringList{"10", "x"};
        // On a butt machine every code other than "0" counts as an error, including codes 7 and
        // 12.
        QTest::newRow("butt error, unknown code 12 counts as error")
            << "BZW" << QVariantMap{{"result", "error"}} << QStringList{"9", "11", "12"};
        // On ZEVe, "O.K." and "34" count as correct, while "2" and "99" count as errors.
        QTest::newRow("electrofusion correct includes 34")
            << "ZEVe" << QVariantMap{{"result", "correct"}} << QStringList{"10", "11", "x"};
        QTest::newRow("electrofusion error includes unknown 99")
            << "ZEVe" << QVariantMap{{"result", "error"}} << QStringList{"9", "12"};
        // Weld 9 is the only one with investor "gmina", and its code 3 is an error, so the result
        // is empty.
        QTest::newRow("O.K. is not correct on a butt welder")
            << "BZW" << QVariantMap{{"result", "correct"}, {"investor", "gmina"}} << QStringList();
        QTest::newRow("pre-insulated ZEVx judged like ZEVp")
            << "ZEVx" << QVariantMap{{"result", "correct"}} << QStringList{"10", "11", "x"};
        // Compared as text, "10" would come before "9". Compared as numbers, 9 to 10 keeps welds
        // 10 and 9 in list order.
        QTest::newRow("numbers compare as numbers")
            << "BZW" << QVariantMap{{"nrFrom", 9}, {"nrTo", 10}} << QStringList{"10", "9"};
        QTest::newRow("number bound drops unreadable numbers")
            << "BZW" << QVariantMap{{"nrFrom", 0}} << QStringList{"10", "9", "11", "12"};
        // Only weld 12 passes every test: it is dated exactly at dateTo, it has Gmina and Lis, and
        // its code 99 is an error. The number bounds are given as strings, so they are read as
        // numbers too.
        QTest::newRow("everything combined")
            << "ZEVe"
            << QVariantMap{{"dateFrom", "2021-03-09 00:00"}, {"dateTo", "2022-01-01 00:00"},
                           {"investor", "Gmina"}, {"operatorr", "Lis"}, {"result", "error"},
                           {"nrFrom", "12"}, {"nrTo", "12"}}
            << QStringList{"12"};
    }

    void filter()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, criteria);
        QFETCH(QStringList, shown);
        const QVariantList list = welds(type);
        // The type is passed because the verdict on each code depends on the machine type.
        const WeldFilter::Criteria c = WeldFilter::criteriaFromMap(criteria, type);
        QCOMPARE(numbers(WeldFilter::filterWelds(list, c)), shown);
        // The rows point at the same welds.
        QStringList byRow;
        // matchingRows returns indexes into the list, and this checks that they name the same
        // welds as filterWelds.
        for (int row : WeldFilter::matchingRows(list, c))
            byRow.append(list.at(row).toMap().value("nr").toString());
        QCOMPARE(byRow, shown);
    }

    // The weld table sorts by each column: numbers by value, names as the
    // language orders them (letter case aside, numbers in names by value),
    // the result by verdict and code; unreadable values last either way,
    // equal ones in the list's order.
    void tableSorts_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("ascending");
        QTest::addColumn<QString>("descending");
        QTest::newRow("nr") << "nr" << "9 10 11 12 x" << "12 11 10 9 x";
        QTest::newRow("date and time") << "date" << "9 10 11 12 x" << "12 11 10 9 x";
        QTest::newRow("time of day") << "time" << "12 9 10 11 x" << "11 10 9 12 x";
        QTest::newRow("operator") << "operator" << "12 9 10 11 x" << "11 10 9 12 x";
        // Names compare by the numbers inside them, so "Site 2" comes before "Site 9" and "Site
        // 10". Welds 10 and 12 share "Site 10" and keep their list order, and weld 11 with an
        // empty site comes last in both directions.
        QTest::newRow("site, numbers by value") << "site" << "x 9 10 12 11" << "10 12 9 x 11";
        // Both the empty diameter (weld 11) and "x" count as unreadable, so they stay last in list
        // order both ways.
        QTest::newRow("diameter") << "diameter" << "9 10 12 11 x" << "12 10 9 11 x";
        QTest::newRow("SDR") << "pipe" << "11 10 12 9 x" << "9 10 12 11 x";
        // Weld "x" has code 0 and sorts as correct. Code 3 is an error and code 12 is unknown,
        // which puts weld 11 after weld 9 ascending and first descending.
        QTest::newRow("result: correct, error, unknown") << "result" << "10 12 x 9 11" << "11 9 10 12 x";
    }

    void tableSorts()
    {
        QFETCH(QString, column);
        QFETCH(QString, ascending);
        QFETCH(QString, descending);
        WeldListModel list(tableMachine());
        WeldTableModel table;
        table.setSource(&list);
        QCOMPARE(tableNumbers(table), QStringLiteral("10 9 11 12 x"));
        table.sortBy(column);
        QCOMPARE(tableNumbers(table), ascending);
        table.sortBy(column);
        QVERIFY(table.sortDescending());
        QCOMPARE(tableNumbers(table), descending);
        // A third click on the same column removes the sort, so the sort column becomes empty and
        // the rows return to list order.
        table.sortBy(column);
        QCOMPARE(table.sortColumn(), QString());
        QCOMPARE(tableNumbers(table), QStringLiteral("10 9 11 12 x"));
    }

    // Rows chosen as in a file manager stay chosen while the table is
    // sorted; a filter starts the table again. A report or an export covers
    // the chosen rows, else all, in the table's order.
    void tableSelects()
    {
        WeldListModel list(tableMachine());
        WeldTableModel table;
        table.setSource(&list);
        QCOMPARE(table.allColumns(), QStringList({"nr", "date", "time", "operator", "site", "diameter", "pipe",
                                                  "result"}));
        // Unknown names and repeated names are dropped, and the kept names stay in the order
        // given.
        table.setColumns({"result", "nr", "bogus", "nr"});
        QCOMPARE(table.columns(), QStringList({"result", "nr"}));
        QCOMPARE(table.columnCount(), 2);
        // An empty list is ignored, so the earlier columns remain.
        table.setColumns({});
        QCOMPARE(table.columns(), QStringList({"result", "nr"}));

        table.sortBy("nr"); // 9 10 11 12 x
        table.select(0, false, false);
        // With the second flag set, the selection extends from the anchor row 0 to row 2, which
        // selects three rows.
        table.select(2, true, false);
        QCOMPARE(table.selectedCount(), 3);
        // With the third flag set, only row 1 is toggled, here unselected, and it becomes the new
        // anchor.
        table.select(1, false, true);
        QCOMPARE(table.selectedCount(), 2);
        QVERIFY(table.isSelected(0) && !table.isSelected(1) && table.isSelected(2));
        // welds 9 and 11, rows 1 and 2 of the list
        QCOMPARE(table.outputRows(), QVariantList({1, 2}));
        // The range from anchor row 1 to row 4 replaces the selection, so row 0 is dropped and the
        // count is 4.
        table.select(4, true, false); // from weld 10, the row toggled last
        QCOMPARE(table.selectedCount(), 4);
        // A plain select leaves only row 2 (weld 11) chosen. The following toggle adds row 3 (weld
        // 12).
        table.select(2, false, false);
        table.select(3, false, true);
        table.sortBy("nr"); // 12 11 10 9 x (descending)
        // The selection follows the welds through the re-sort: 12 and 11 are now table rows 0 and
        // 1.
        QVERIFY(table.isSelected(0) && table.isSelected(1) && !table.isSelected(2));
        QCOMPARE(table.outputRows(), QVariantList({3, 2}));
        QCOMPARE(list.weldsAt(table.outputRows()).value(0).toMap().value("nr").toString(), QStringLiteral("12"));

        list.applyFilter(WeldFilter::criteriaFromMap({{"result", "correct"}}, "BZW"));
        // The "correct" filter keeps welds 10, 12 and x. The table keeps its descending order by
        // number.
        QCOMPARE(table.count(), 3);
        QCOMPARE(table.selectedCount(), 0);
        QCOMPARE(tableNumbers(table), QStringLiteral("12 10 x"));
        // With nothing selected, outputRows covers every row. The indexes refer to the filtered
        // list (10, 12, x), so weld 12 is 1.
        QCOMPARE(table.outputRows(), QVariantList({1, 0, 2}));
        table.selectAll();
        QCOMPARE(table.selectedCount(), 3);
        table.clearSelection();
        QCOMPARE(table.selectedCount(), 0);
    }

    void dateKey()
    {
        // The key packs year, month, day, hour and minute into one integer, so later moments
        // compare as larger.
        QCOMPARE(WeldFilter::dateKey("2024-02-29", "13:07"), Q_INT64_C(202402291307));
        QCOMPARE(WeldFilter::dateKey("2024-02-29 13:07"), Q_INT64_C(202402291307));
        QVERIFY(WeldFilter::dateKey("2024-02-29 13:07") > WeldFilter::dateKey("2024-02-28 23:59"));
        // A date without a day, a missing time, or a one-argument form without a time all give -1.
        QCOMPARE(WeldFilter::dateKey("2024-02", "13:07"), Q_INT64_C(-1));
        QCOMPARE(WeldFilter::dateKey("2024-02-29", ""), Q_INT64_C(-1));
        QCOMPARE(WeldFilter::dateKey("2024-02-29"), Q_INT64_C(-1));
    }
};

QTEST_GUILESS_MAIN(TestWeldFilter)
#include "tst_weldFilter.moc"
