#include "model/weldFilter.h"

#include <QtTest>

namespace {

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
    const QString ok = butt ? "0" : "O.K.";
    return {
        weld("10", "2021-03-09", "07:05", ok, "Gmina", "Nowak"),
        weld("9", "2021-03-09", "07:04", butt ? "3" : "2", "gmina", "Nowak"),
        weld("11", "2021-03-10", "23:59", butt ? "12" : "34", "", "Lis"),
        weld("12", "2022-01-01", "00:00", butt ? "7" : "99", "Gmina", "Lis"),
        weld("x", "bad date", "", ok, "Gmina", "Nowak"),
    };
}

QStringList numbers(const QVariantList &list)
{
    QStringList nrs;
    for (const QVariant &w : list)
        nrs.append(w.toMap().value("nr").toString());
    return nrs;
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
        QTest::newRow("dates inclusive to the minute")
            << "BZW" << QVariantMap{{"dateFrom", "2021-03-09 07:05"}, {"dateTo", "2021-03-10 23:59"}}
            << QStringList{"10", "11"};
        QTest::newRow("one date bound drops unreadable dates")
            << "BZW" << QVariantMap{{"dateTo", "2021-03-09 07:04"}} << QStringList{"9"};
        QTest::newRow("single-digit parts read as numbers")
            << "BZW" << QVariantMap{{"dateFrom", "2021-3-9 7:5"}, {"dateTo", "2021-12-31 23:59"}}
            << QStringList{"10", "11"};
        QTest::newRow("investor exact and case-sensitive")
            << "BZW" << QVariantMap{{"investor", "Gmina"}} << QStringList{"10", "12", "x"};
        QTest::newRow("empty investor is a name of its own")
            << "BZW" << QVariantMap{{"investor", ""}} << QStringList{"11"};
        QTest::newRow("operator") << "BZW" << QVariantMap{{"operatorr", "Lis"}} << QStringList{"11", "12"};
        QTest::newRow("contractor and construction no match")
            << "BZW" << QVariantMap{{"contractor", "Kowalski"}, {"construction", "Site B"}} << QStringList();
        QTest::newRow("butt correct") << "BZW" << QVariantMap{{"result", "correct"}} << QStringList{"10", "x"};
        QTest::newRow("butt error, unknown code 12 counts as error")
            << "BZW" << QVariantMap{{"result", "error"}} << QStringList{"9", "11", "12"};
        QTest::newRow("electrofusion correct includes 34")
            << "ZEVe" << QVariantMap{{"result", "correct"}} << QStringList{"10", "11", "x"};
        QTest::newRow("electrofusion error includes unknown 99")
            << "ZEVe" << QVariantMap{{"result", "error"}} << QStringList{"9", "12"};
        QTest::newRow("O.K. is not correct on a butt welder")
            << "BZW" << QVariantMap{{"result", "correct"}, {"investor", "gmina"}} << QStringList();
        QTest::newRow("pre-insulated ZEVx judged like ZEVp")
            << "ZEVx" << QVariantMap{{"result", "correct"}} << QStringList{"10", "11", "x"};
        QTest::newRow("numbers compare as numbers")
            << "BZW" << QVariantMap{{"nrFrom", 9}, {"nrTo", 10}} << QStringList{"10", "9"};
        QTest::newRow("number bound drops unreadable numbers")
            << "BZW" << QVariantMap{{"nrFrom", 0}} << QStringList{"10", "9", "11", "12"};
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
        const WeldFilter::Criteria c = WeldFilter::criteriaFromMap(criteria, type);
        QCOMPARE(numbers(WeldFilter::filterWelds(list, c)), shown);
        // The rows point at the same welds.
        QStringList byRow;
        for (int row : WeldFilter::matchingRows(list, c))
            byRow.append(list.at(row).toMap().value("nr").toString());
        QCOMPARE(byRow, shown);
    }

    void dateKey()
    {
        QCOMPARE(WeldFilter::dateKey("2024-02-29", "13:07"), Q_INT64_C(202402291307));
        QCOMPARE(WeldFilter::dateKey("2024-02-29 13:07"), Q_INT64_C(202402291307));
        QVERIFY(WeldFilter::dateKey("2024-02-29 13:07") > WeldFilter::dateKey("2024-02-28 23:59"));
        QCOMPARE(WeldFilter::dateKey("2024-02", "13:07"), Q_INT64_C(-1));
        QCOMPARE(WeldFilter::dateKey("2024-02-29", ""), Q_INT64_C(-1));
        QCOMPARE(WeldFilter::dateKey("2024-02-29"), Q_INT64_C(-1));
    }
};

QTEST_GUILESS_MAIN(TestWeldFilter)
#include "tst_weldFilter.moc"
