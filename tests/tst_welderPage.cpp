// The welder page driven through its items with the real MainContent: the
// info tab, the weld rows and their verdicts, the filter and date dialogs,
// the table report of the shown welds (read back from the PDF) and the save
// of the shown welds (read back from the file), without a QML warning.

#include "uiHarness.h"

#include "model/records.h"
#include "model/weldTableModel.h"
#include "store/welderFile.h"
#include "welderTextGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using UiHarness::Window;

namespace {

const QChar Rs(0x1E);
// The verdict colours, dark enough for small text.
const QString Good = QStringLiteral("#1b5e20");
const QString Bad = QStringLiteral("#c62828");

struct Weld {
    QString nr, date, time, investor, contractor, operatorr, construction, errorNr;
};

// A welder text of machine ZT_7_2 with these welds. The butt layout has 47
// fields (result at 35), the electrofusion layout 23 (result at 16).
QString welderText(const QString &type, const QList<Weld> &welds)
{
    QString text = QStringList{type, "ZT", "7", "2", "TORVALEN", "2.1300", "2023-11-02", "870", "1", "0", "0"}
                           .join('\t')
                   + '\n';
    const bool butt = type == QLatin1String("BZW");
    for (const Weld &w : welds) {
        QStringList fields;
        for (int i = 0; i < (butt ? 47 : 23); ++i)
            fields << QString::number(i);
        fields[0] = w.nr;
        fields[1] = w.date;
        fields[2] = w.time;
        fields[3] = w.investor;
        fields[4] = w.contractor;
        fields[5] = w.operatorr;
        fields[6] = w.construction;
        fields[butt ? 34 : 15] = w.errorNr;
        text += fields.join('\t') + Rs + "1.5\t200\t1.6\t201\t\n";
    }
    return text;
}

// Five butt welds over a leap-year February; weld 4 has a code the
// catalogue does not know.
QString buttMachine()
{
    return welderText("BZW", {{"1", "2023-12-20", "08:00", "Gmina", "Budex", "Nowak", "Most", "0"},
                              {"2", "2024-02-29", "12:30", "Gmina", "Budex", "Lis", "Most", "3"},
                              {"3", "2024-03-01", "09:15", "Miasto", "Budex", "Nowak", "Droga", "0"},
                              {"4", "2024-03-05", "17:45", "Miasto", "Rurex", "Lis", "Droga", "12"},
                              {"5", "2024-03-05", "17:46", "Gmina", "Rurex", "Nowak", "Most", "0"}});
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The bytes fusora-cli writes to standard output (the same store: the
// test's own home folders).
QByteArray runCli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(FUSORA_CLI), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return "fusora-cli failed: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A generated butt machine of `welds` welds, as QA offices get them.
QString generatedMachine(int welds)
{
    WelderTextGenerator::Options o;
    o.welds = welds;
    o.samples = 3;
    o.seed = 7;
    o.machineType = QStringLiteral("ZT");
    o.machineNr = QStringLiteral("7");
    o.configNr = QStringLiteral("2");
    return WelderTextGenerator::generate(o);
}

} // namespace

class TestWelderPage : public QObject
{
    Q_OBJECT

    Window ui;
    QQuickItem *page = nullptr;

    // Stores the machine, opens the window and clicks the machine's row.
    void openMachine(const QString &text)
    {
        {
            MainContent store;
            QVERIFY(store.saveWelderText(text));
        }
        ui.startPastWelcome();
        if (QTest::currentTestFailed())
            return;
        ui.openFirstWelder();
        page = ui.currentPage();
    }

    QVariant js(const QString &script) { return ui.evaluate(page, script); }

    // Imports more welds of the butt machine as a file, as the read page does.
    void importWelds(const QList<Weld> &welds)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("more.txt"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(welderText("BZW", welds).toUtf8());
        }
        ui.content->saveWeldersFromFiles({QUrl::fromLocalFile(file)});
        ui.content->waitForWrites();
    }


    void showWelds()
    {
        ui.click(ui.item(QStringLiteral("weldsTabButton")));
        QTRY_COMPARE(ui.find(QStringLiteral("swipeView"))->property("currentIndex").toInt(), 1);
        QTRY_VERIFY(!ui.find(QStringLiteral("swipeView"))->property("contentItem").value<QQuickItem *>()
                             ->property("moving").toBool());
    }

    // The numbers of the welds the table shows, in order.
    QString shown() { return js(QStringLiteral("weldList.shownWelds().map(function (w) { return w.nr }).join(' ')")).toString(); }

    // The drawn rows of the weld table by their main text.
    QList<QQuickItem *> drawnRows()
    {
        QList<QQuickItem *> rows;
        auto *content = ui.item(QStringLiteral("weldTable"))->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *row : content->childItems()) {
            if (row->isVisible() && row->findChild<QQuickItem *>(QStringLiteral("mainText")))
                rows.append(row);
        }
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return rows;
    }

    void answer(QObject *dialog, const QString &button = QStringLiteral("Ok"))
    {
        QTRY_VERIFY(Window::isOpen(dialog));
        QPointer<QObject> watched(dialog);
        ui.click(ui.dialogButton(dialog, button));
        QTRY_VERIFY(!watched || Window::isClosed(watched));
    }

    QObject *filterDialog() { return ui.find(QStringLiteral("filterDialog")); }

    void openFilter()
    {
        ui.click(ui.item(QStringLiteral("filterButton")));
        QTRY_VERIFY(Window::isOpen(filterDialog()));
    }

    // In the open filter dialog: a bound set through the date dialog.
    void setDate(bool toBound, const QString &text)
    {
        ui.click(ui.item(toBound ? QStringLiteral("dateToButton") : QStringLiteral("dateFromButton")));
        QObject *dialog = ui.find(QStringLiteral("dateDialog"));
        QTRY_VERIFY(Window::isOpen(dialog));
        const QStringList parts = text.split(QRegularExpression(QStringLiteral("[- :]")));
        const QStringList tumblers = {"yearTumbler", "monthTumbler", "dayTumbler", "hourTumbler", "minuteTumbler"};
        for (int i = 0; i < tumblers.size(); ++i) {
            QObject *tumbler = ui.find(tumblers.at(i));
            const int index = ui.evaluate(tumbler, QStringLiteral("model.indexOf(%1)").arg(parts.at(i).toInt())).toInt();
            QVERIFY2(index >= 0, qPrintable(tumblers.at(i) + ' ' + parts.at(i)));
            tumbler->setProperty("currentIndex", index);
        }
        answer(dialog);
    }

    QString cell(const QString &name)
    {
        QQuickItem *item = UiHarness::visualChild(page, name);
        return item ? item->property("value").toString() : QStringLiteral("<no %1>").arg(name);
    }

    QString label(const QString &name) { return ui.find(name)->property("text").toString(); }

    void choose(const QString &box, const QString &entry)
    {
        QObject *combo = ui.find(box);
        int index = -1;
        QMetaObject::invokeMethod(combo, "find", Q_RETURN_ARG(int, index), Q_ARG(QString, entry));
        QVERIFY2(index > 0, qPrintable(box + ' ' + entry));
        combo->setProperty("currentIndex", index);
    }

    WeldTableModel *tableModel()
    {
        return qobject_cast<WeldTableModel *>(js(QStringLiteral("weldsTable.model")).value<QObject *>());
    }

    QStringList column(const QString &key) { return UiHarness::tableColumn(tableModel(), key); }

    static QString reportsDir()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Reports");
    }

private slots:
    void initTestCase()
    {
        UiHarness::startProgram();
    }

    void init()
    {
        UiHarness::resetUserData();
    }

    void cleanup()
    {
        page = nullptr;
        ui.stop();
        UiHarness::verifyNoProblems();
    }

    // The info tab, then each row's texts and its verdict in its colour.
    void infoAndRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("verdicts");
        QTest::addColumn<QStringList>("colours");
        QTest::newRow("butt") << "BZW" << QStringList{"0", "12", "O.K.", "3"}
                              << QStringList{"Correct", "Unknown code (12)", "Unknown code (O.K.)", "Error (3)"}
                              << QStringList{Good, Bad, Bad, Bad};
        QTest::newRow("electrofusion")
            << "ZEVe" << QStringList{"O.K.", "0", "34", "99"}
            << QStringList{"Correct", "Error (0)", "Correct (34)", "Unknown code (99)"}
            << QStringList{Good, Bad, Good, Bad};
    }

    void infoAndRows()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, verdicts);
        QFETCH(QStringList, colours);
        QList<Weld> welds;
        for (int i = 0; i < codes.size(); ++i)
            welds.append({QString::number(i + 1), "2024-01-0" + QString::number(i + 1), "10:0" + QString::number(i),
                          "Inv " + QString::number(i), "Con", "Op", "Site", codes.at(i)});
        openMachine(welderText(type, welds));

        QCOMPARE(ui.title(), QStringLiteral("ZT_7_2"));
        QCOMPARE(ui.find(QStringLiteral("swipeView"))->property("currentIndex").toInt(), 0);
        const QList<QPair<QString, QString>> cells = {
            {"welderTypeCell", type}, {"machineTypeCell", "ZT"}, {"machineNrCell", "7"}, {"configNrCell", "2"},
            {"producerCell", "TORVALEN"}, {"versionCell", "2.1300 2023-11-02"}, {"weldCountCell", "4"},
            {"globalCountCell", "870"}};
        for (const auto &cell : cells)
            QCOMPARE(this->cell(cell.first), cell.second);
        // Offline here: the way to try the connection again is shown.
        QCOMPARE(ui.isShown(ui.item(QStringLiteral("tryAgainButton"))), !ui.content->getIsWebConnected());

        showWelds();
        QVERIFY(!ui.isShown(ui.item(QStringLiteral("noWeldsLabel"))));
        QTRY_COMPARE(drawnRows().size(), codes.size());
        const QList<QQuickItem *> rows = drawnRows();
        for (int i = 0; i < rows.size(); ++i) {
            QQuickItem *status = rows.at(i)->findChild<QQuickItem *>(QStringLiteral("statusText"));
            QCOMPARE(rows.at(i)->findChild<QQuickItem *>(QStringLiteral("mainText"))->property("text").toString(),
                     QStringLiteral("Weld nr %1 2024-01-0%1 10:0%2").arg(i + 1).arg(i));
            QCOMPARE(status->property("text").toString(), verdicts.at(i));
            QCOMPARE(status->property("color").value<QColor>(), QColor(colours.at(i)));
            QCOMPARE(rows.at(i)->property("smallText").toString(), QStringLiteral("Investor: Inv %1").arg(i));
            QCOMPARE(rows.at(i)->property("smallText3").toString(), QStringLiteral("Operator: Op"));
        }
        QCOMPARE(ui.find(QStringLiteral("weldTable"))->property("errorSign").toString(),
                 type == "BZW" ? QStringLiteral("0") : QStringLiteral("O.K."));

        // A click on a row opens the weld's own page for the machine's type.
        ui.click(rows.first());
        QTRY_COMPARE(ui.depth(), 3);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QCOMPARE(ui.currentPage()->objectName(), QStringLiteral("Weld nr 1"));
        QVERIFY(QString::fromLatin1(ui.currentPage()->metaObject()->className())
                    .startsWith(type == "BZW" ? QLatin1String("ButtWeldPage") : QLatin1String("ElectrWeldPage")));
    }

    // Each rule of the filter dialog and their combination, through its widgets.
    void filter_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("investor");
        QTest::addColumn<QString>("operatorr");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("nrFrom");
        QTest::addColumn<int>("nrTo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("unchanged") << "" << "" << "" << "" << "" << 0 << 0 << "1 2 3 4 5";
        QTest::newRow("dates to the minute")
            << "2024-02-29 12:30" << "2024-03-05 17:45" << "" << "" << "" << 0 << 0 << "2 3 4";
        QTest::newRow("investor") << "" << "" << "Miasto" << "" << "" << 0 << 0 << "3 4";
        QTest::newRow("operator") << "" << "" << "" << "Nowak" << "" << 0 << 0 << "1 3 5";
        QTest::newRow("correct") << "" << "" << "" << "" << "resultCorrect" << 0 << 0 << "1 3 5";
        QTest::newRow("error, unknown code included") << "" << "" << "" << "" << "resultError" << 0 << 0 << "2 4";
        QTest::newRow("numbers") << "" << "" << "" << "" << "" << 2 << 4 << "2 3 4";
        QTest::newRow("combined")
            << "2024-02-01 00:00" << "" << "Gmina" << "Nowak" << "resultCorrect" << 0 << 0 << "5";
        QTest::newRow("combined, none left")
            << "" << "" << "Miasto" << "" << "resultCorrect" << 4 << 5 << "";
    }

    void filter()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, investor);
        QFETCH(QString, operatorr);
        QFETCH(QString, result);
        QFETCH(int, nrFrom);
        QFETCH(int, nrTo);
        QFETCH(QString, shown);
        openMachine(buttMachine());
        showWelds();
        openFilter();
        if (!from.isEmpty())
            setDate(false, from);
        if (!to.isEmpty())
            setDate(true, to);
        if (!investor.isEmpty())
            choose(QStringLiteral("investorBox"), investor);
        if (!operatorr.isEmpty())
            choose(QStringLiteral("operatorBox"), operatorr);
        if (!result.isEmpty())
            ui.find(result)->setProperty("checked", true);
        if (nrFrom)
            ui.find(QStringLiteral("nrFromBox"))->setProperty("value", nrFrom);
        if (nrTo)
            ui.find(QStringLiteral("nrToBox"))->setProperty("value", nrTo);
        answer(filterDialog());

        QCOMPARE(this->shown(), shown);
        const int count = shown.isEmpty() ? 0 : shown.split(' ').size();
        QTRY_COMPARE(ui.find(QStringLiteral("weldTable"))->property("rows").toInt(), count);
        QTRY_COMPARE(drawnRows().size(), count);
        if (count) {
            QVERIFY(drawnRows().first()->findChild<QQuickItem *>(QStringLiteral("mainText"))
                            ->property("text").toString().startsWith("Weld nr " + shown.section(' ', 0, 0) + ' '));
        } else {
            // The machine still has welds: the page must not say it has none.
            QVERIFY(ui.isShown(ui.item(QStringLiteral("noWeldsLabel"))));
            QCOMPARE(label(QStringLiteral("noWeldsLabel")), QStringLiteral("No welds meet the filter criteria"));
        }
        // The info tab keeps counting the machine's welds.
        QCOMPARE(cell(QStringLiteral("weldCountCell")), QStringLiteral("5"));
    }

    // A weld opened from a filtered table is the weld of that row, with its
    // samples.
    void weldPageFromAFilteredTable()
    {
        openMachine(buttMachine());
        showWelds();
        openFilter();
        choose(QStringLiteral("operatorBox"), QStringLiteral("Lis"));
        answer(filterDialog());
        QCOMPARE(shown(), QStringLiteral("2 4"));
        QTRY_COMPARE(drawnRows().size(), 2);
        ui.click(drawnRows().at(1));
        QTRY_COMPARE(ui.depth(), 3);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QCOMPARE(ui.currentPage()->objectName(), QStringLiteral("Weld nr 4"));
        QCOMPARE(ui.evaluate(ui.currentPage(), QStringLiteral("weldData.investor")).toString(), QStringLiteral("Miasto"));
        QCOMPARE(ui.evaluate(ui.currentPage(), QStringLiteral("weldData.errorNr")).toString(), QStringLiteral("12"));
        QVERIFY(ui.evaluate(ui.currentPage(), QStringLiteral("weldData.WeldData")).toString().contains(Rs));
    }

    // An import that replaces the machine while its page is open: the page,
    // the list and the page opened again show the new welds.
    void machineReplacedWhileItsPageIsOpen()
    {
        openMachine(buttMachine());
        showWelds();
        QTRY_COMPARE(drawnRows().size(), 5);
        importWelds({{"6", "2024-03-06", "08:00", "Gmina", "Budex", "Lis", "Most", "0"},
                     {"7", "2024-03-07", "08:00", "Gmina", "Budex", "Lis", "Most", "5"}});
        QCOMPARE(ui.content->getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
        QCOMPARE(shown(), QStringLiteral("1 2 3 4 5 6 7"));
        QCOMPARE(cell(QStringLiteral("weldCountCell")), QStringLiteral("7"));
        QTRY_COMPARE(drawnRows().size(), 7);
        ui.click(drawnRows().at(4));
        QTRY_COMPARE(ui.depth(), 3);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QCOMPARE(ui.currentPage()->objectName(), QStringLiteral("Weld nr 5"));

        ui.evaluate(ui.window, QStringLiteral("stackView.pop(null)"));
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QTRY_COMPARE(ui.firstWelderRow()->property("smallText2").toString(), QStringLiteral("Welds: 7"));
        QCOMPARE(ui.firstWelderRow()->property("errorText").toString(), QStringLiteral("Errors: 3"));
        ui.openFirstWelder();
        page = ui.currentPage();
        QCOMPARE(shown(), QStringLiteral("1 2 3 4 5 6 7"));
        QCOMPARE(cell(QStringLiteral("weldCountCell")), QStringLiteral("7"));
    }

    // A new version of the machine while a filter applies: the page filters
    // it alike, and the dialog shows that filter over the new lists and
    // bounds, so Ok leaves the table as it is (after a Reset too).
    void filterKeptOverANewVersion()
    {
        openMachine(buttMachine());
        showWelds();
        openFilter();
        ui.click(ui.dialogButton(filterDialog(), QStringLiteral("Reset")));
        choose(QStringLiteral("operatorBox"), QStringLiteral("Lis"));
        answer(filterDialog());
        QCOMPARE(shown(), QStringLiteral("2 4"));

        importWelds({{"6", "2024-03-06", "08:00", "Gmina", "Budex", "Lis", "Most", "0"},
                     {"7", "2024-03-07", "08:00", "Gmina", "Budex", "Kot", "Most", "0"}});
        QCOMPARE(shown(), QStringLiteral("2 4 6"));

        openFilter();
        QTRY_COMPARE(ui.find(QStringLiteral("operatorBox"))->property("currentText").toString(), QStringLiteral("Lis"));
        QCOMPARE(ui.find(QStringLiteral("nrToBox"))->property("value").toInt(), 7);
        QCOMPARE(label(QStringLiteral("dateToLabel")), QStringLiteral("2024-03-07 08:00"));
        answer(filterDialog());
        QCOMPARE(shown(), QStringLiteral("2 4 6"));
    }

    // Cancel keeps the edited widgets and the table; Reset restores the
    // widgets and changes the table only with Ok; the number boxes follow
    // each other.
    void cancelResetAndLinkedNumbers()
    {
        openMachine(buttMachine());
        showWelds();
        openFilter();
        QObject *from = ui.find(QStringLiteral("nrFromBox"));
        QObject *to = ui.find(QStringLiteral("nrToBox"));
        QCOMPARE(from->property("from").toInt(), 1);
        QCOMPARE(to->property("to").toInt(), 5);
        QCOMPARE(label(QStringLiteral("dateFromLabel")), QStringLiteral("2023-12-20 08:00"));
        QCOMPARE(label(QStringLiteral("dateToLabel")), QStringLiteral("2024-03-05 17:46"));
        for (const char *box : {"investorBox", "contractorBox", "operatorBox", "constructionBox"})
            QCOMPARE(ui.find(box)->property("currentText").toString(), QStringLiteral("All"));

        to->setProperty("value", 3);
        from->setProperty("value", 4); // from above to raises to
        QCOMPARE(to->property("value").toInt(), 4);
        to->setProperty("value", 2);   // to below from lowers from
        QCOMPARE(from->property("value").toInt(), 2);
        choose(QStringLiteral("investorBox"), QStringLiteral("Gmina"));
        ui.find(QStringLiteral("resultError"))->setProperty("checked", true);
        answer(filterDialog(), QStringLiteral("Cancel"));
        QCOMPARE(shown(), QStringLiteral("1 2 3 4 5"));

        openFilter();
        QCOMPARE(ui.find(QStringLiteral("investorBox"))->property("currentText").toString(), QStringLiteral("Gmina"));
        QVERIFY(ui.find(QStringLiteral("resultError"))->property("checked").toBool());
        QCOMPARE(from->property("value").toInt(), 2);
        answer(filterDialog());
        QCOMPARE(shown(), QStringLiteral("2"));

        openFilter();
        setDate(false, QStringLiteral("2024-03-01 09:15"));
        ui.click(ui.dialogButton(filterDialog(), QStringLiteral("Reset")));
        QVERIFY(Window::isOpen(filterDialog()));
        QCOMPARE(label(QStringLiteral("dateFromLabel")), QStringLiteral("2023-12-20 08:00"));
        QCOMPARE(ui.find(QStringLiteral("investorBox"))->property("currentText").toString(), QStringLiteral("All"));
        QVERIFY(ui.find(QStringLiteral("resultAll"))->property("checked").toBool());
        QCOMPARE(from->property("value").toInt(), 1);
        QCOMPARE(to->property("value").toInt(), 5);
        QCOMPARE(shown(), QStringLiteral("2"));
        answer(filterDialog());
        QCOMPARE(shown(), QStringLiteral("1 2 3 4 5"));
    }

    // The date dialog: the day tumbler follows the month's length, bounds
    // outside the welds are clamped, and a bound may not pass the other.
    void dateDialog()
    {
        openMachine(buttMachine());
        showWelds();
        openFilter();
        ui.click(ui.item(QStringLiteral("dateToButton")));
        QObject *dialog = ui.find(QStringLiteral("dateDialog"));
        QTRY_VERIFY(Window::isOpen(dialog));
        QObject *year = ui.find(QStringLiteral("yearTumbler"));
        QObject *month = ui.find(QStringLiteral("monthTumbler"));
        QObject *day = ui.find(QStringLiteral("dayTumbler"));
        QCOMPARE(ui.evaluate(year, "model.join(' ')").toString(), QStringLiteral("2023 2024"));
        // Opened on the "to" bound, 2024-03-05 17:46.
        QCOMPARE(ui.evaluate(day, "value()").toInt(), 5);
        QCOMPARE(ui.evaluate(month, "value()").toInt(), 3);
        QCOMPARE(ui.evaluate(ui.find(QStringLiteral("minuteTumbler")), "value()").toInt(), 46);
        month->setProperty("currentIndex", 1);
        QTRY_COMPARE(day->property("count").toInt(), 29);
        QCOMPARE(ui.evaluate(day, "value()").toInt(), 5);
        year->setProperty("currentIndex", 0);
        QTRY_COMPARE(day->property("count").toInt(), 28);
        month->setProperty("currentIndex", 11);
        QTRY_COMPARE(day->property("count").toInt(), 31);
        answer(dialog, QStringLiteral("Cancel"));
        QCOMPARE(label(QStringLiteral("dateToLabel")), QStringLiteral("2024-03-05 17:46"));

        // Outside the welds' range: clamped to the earliest or latest weld.
        setDate(false, QStringLiteral("2023-12-01 00:00"));
        QCOMPARE(label(QStringLiteral("dateFromLabel")), QStringLiteral("2023-12-20 08:00"));
        setDate(true, QStringLiteral("2024-12-31 23:59"));
        QCOMPARE(label(QStringLiteral("dateToLabel")), QStringLiteral("2024-03-05 17:46"));
        // "To" before "from" moves "from"; "from" after "to" moves "to".
        setDate(false, QStringLiteral("2024-03-01 09:15"));
        setDate(true, QStringLiteral("2024-02-29 07:05"));
        QCOMPARE(label(QStringLiteral("dateFromLabel")), QStringLiteral("2024-02-29 07:05"));
        QCOMPARE(label(QStringLiteral("dateToLabel")), QStringLiteral("2024-02-29 07:05"));
        setDate(false, QStringLiteral("2024-03-02 10:00"));
        QCOMPARE(label(QStringLiteral("dateToLabel")), QStringLiteral("2024-03-02 10:00"));
        QCOMPARE(js("earlierDate.getTime() === laterDate.getTime()").toBool(), true);
        answer(filterDialog());
        QCOMPARE(shown(), QString());
    }

    // A machine without welds.
    void machineWithoutWelds()
    {
        openMachine(welderText("ZEVe", {}));
        QCOMPARE(cell(QStringLiteral("weldCountCell")), QStringLiteral("0"));
        QCOMPARE(cell(QStringLiteral("globalCountCell")), QStringLiteral("0"));
        showWelds();
        QVERIFY(ui.isShown(ui.item(QStringLiteral("noWeldsLabel"))));
        QCOMPARE(label(QStringLiteral("noWeldsLabel")), QStringLiteral("No welds in memory"));
        openFilter();
        QCOMPARE(label(QStringLiteral("dateFromLabel")), QStringLiteral("2000-01-01 00:00"));
        QCOMPARE(label(QStringLiteral("dateToLabel")), QStringLiteral("2000-01-01 00:00"));
        QCOMPARE(ui.find(QStringLiteral("nrFromBox"))->property("from").toInt(), 0);
        QCOMPARE(ui.find(QStringLiteral("nrToBox"))->property("to").toInt(), 0);
        setDate(true, QStringLiteral("2000-01-01 00:00"));
        answer(filterDialog());
        QCOMPARE(ui.find(QStringLiteral("weldTable"))->property("rows").toInt(), 0);
        QCOMPARE(label(QStringLiteral("noWeldsLabel")), QStringLiteral("No welds in memory"));
    }

    // The general report of a filtered list holds exactly the shown welds.
    void reportOfTheShownWelds()
    {
        QVERIFY2(QProcess::execute("pdftotext", {"-v"}) == 0, "pdftotext (poppler-utils) is needed");
        openMachine(buttMachine());
        showWelds();
        openFilter();
        ui.find(QStringLiteral("nrFromBox"))->setProperty("value", 2);
        ui.find(QStringLiteral("nrToBox"))->setProperty("value", 3);
        answer(filterDialog());

        ui.click(ui.item(QStringLiteral("reportButton")));
        QObject *selection = ui.find(QStringLiteral("reportDialog"));
        QTRY_VERIFY(Window::isOpen(selection));
        ui.click(ui.item(QStringLiteral("generalReportButton")));
        QObject *progress = ui.find(QStringLiteral("reportProgressDialog"));
        QVERIFY(progress->property("visible").toBool());
        QVERIFY(ui.content->getIsPdfLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!ui.content->getIsPdfLoading(), 60000);
        QTRY_VERIFY(Window::isClosed(progress));
        QVERIFY(Window::isClosed(selection));

        // The finished report says where it is and that no viewer showed it
        // (none may be started here); the folder cannot be shown either.
        QObject *finished = ui.find(QStringLiteral("reportFinishedDialog"));
        QTRY_VERIFY(Window::isOpen(finished));
        QCOMPARE(label(QStringLiteral("reportPathField")), reportsDir() + "/WelderReport.pdf");
        QVERIFY(label(QStringLiteral("reportStateLabel")).startsWith("No PDF viewer could be started."));
        QVERIFY(ui.item(QStringLiteral("saveReportCopyButton"))->isEnabled());
        QVERIFY(!ui.isShown(ui.item(QStringLiteral("reportNoteLabel"))));
        ui.click(ui.item(QStringLiteral("showReportFolderButton")));
        QCOMPARE(label(QStringLiteral("reportNoteLabel")), QStringLiteral("No file manager could be started."));
        answer(finished, QStringLiteral("Close"));

        const QString text = run("pdftotext", {"-layout", reportsDir() + "/WelderReport.pdf", "-"}).simplified();
        QVERIFY2(text.contains("Number of welds meeting the given criteria: 2"), qPrintable(text));
        QVERIFY(text.contains("2024-02-29") && text.contains("2024-03-01"));
        QVERIFY(!text.contains("2023-12-20") && !text.contains("2024-03-05"));
    }

    // The report's progress dialog tells the pages done of how many and
    // is cancelled by the keyboard: its Cancel button has the focus, Esc
    // cancels; the report leaves no file and no "Report ready".
    void reportCancelledByKeyboard()
    {
        openMachine(buttMachine());
        showWelds();
        QDir(reportsDir()).removeRecursively();
        ui.click(ui.item(QStringLiteral("reportButton")));
        QObject *selection = ui.find(QStringLiteral("reportDialog"));
        QTRY_VERIFY(Window::isOpen(selection));
        QObject *progress = ui.find(QStringLiteral("reportProgressDialog"));

        // Esc before the report has started (the page starts it a moment
        // after the dialog shows; held back here): it never starts.
        QObject *start = ui.find(QStringLiteral("reportTimer"));
        ui.click(ui.item(QStringLiteral("generalReportButton")));
        QVERIFY(QMetaObject::invokeMethod(start, "stop"));
        QTRY_VERIFY(Window::isOpen(progress));
        QCOMPARE(ui.window->activeFocusItem(), ui.dialogButton(progress, QStringLiteral("Cancel")));
        QCOMPARE(label(QStringLiteral("reportProgressLabel")), QStringLiteral("Creating report..."));
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_VERIFY(Window::isClosed(progress));
        QVERIFY(!ui.content->getIsPdfLoading());
        QVERIFY(QMetaObject::invokeMethod(start, "start"));
        QTRY_VERIFY(!start->property("running").toBool());
        QVERIFY(!ui.content->getIsPdfLoading());
        QVERIFY(Window::isClosed(ui.find(QStringLiteral("reportFinishedDialog"))));

        // Esc once its page is done: the dialog said so, and no file is left.
        QString told;
        bool pressed = false;
        connect(ui.content.get(), &MainContent::reportProgressChanged, this, [&] {
            if (pressed || ui.content->getReportPagesDone() < 1)
                return;
            told = label(QStringLiteral("reportProgressLabel"));
            pressed = true;
            QTest::keyClick(ui.window, Qt::Key_Escape);
        });
        QTest::keyClick(ui.window, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(Window::isOpen(selection));
        ui.click(ui.item(QStringLiteral("detailedReportButton")));
        QTRY_VERIFY_WITH_TIMEOUT(pressed && !ui.content->getIsPdfLoading(), 60000);
        QCOMPARE(told, QStringLiteral("1 of %1 pages done").arg(ui.content->getReportPageCount()));
        QTRY_VERIFY(Window::isClosed(progress));
        QVERIFY(QDir(reportsDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(Window::isClosed(ui.find(QStringLiteral("reportFinishedDialog"))));
    }

    // The folder dialog of the export, once it is open.
    static QFileDialog *folderDialog() { return UiHarness::visibleFileDialog(); }

    // Save through the folder dialog with a folder typed into its name
    // field: the file goes there, the result names it, the next dialog opens
    // there, and a second save asks before it replaces the file.
    void saveOfTheShownWelds()
    {
        openMachine(buttMachine());
        showWelds();
        openFilter();
        choose(QStringLiteral("operatorBox"), QStringLiteral("Lis"));
        answer(filterDialog());
        QCOMPARE(shown(), QStringLiteral("2 4"));
        QVERIFY(ui.isShown(ui.item(QStringLiteral("saveButton"))));

        QTemporaryDir shown, typed;
        QObject *progress = ui.find(QStringLiteral("saveProgressDialog"));
        QObject *result = ui.find(QStringLiteral("saveResultDialog"));
        QObject *replace = ui.find(QStringLiteral("replaceDialog"));
        const QString file = typed.path() + QStringLiteral("/ZT_7_2.fsd");
        const auto saveVia = [&](const QString &typedFolder) {
            ui.click(ui.item(QStringLiteral("saveButton")));
            QTRY_VERIFY(folderDialog());
            QFileDialog *dialog = folderDialog();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(typedFolder);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            QTRY_VERIFY(!folderDialog());
            ui.window->requestActivate();
        };
        ui.content->rememberFileDialogFolder(QStringLiteral("export"), {QUrl::fromLocalFile(shown.path())});
        saveVia(typed.path());
        QTRY_VERIFY(Window::isOpen(result));
        QVERIFY(Window::isClosed(progress));
        QCOMPARE(label(QStringLiteral("saveResultLabel")), "Data saving completed\n2 welds written to " + file);
        QVERIFY(QDir(shown.path()).isEmpty());
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_VERIFY(Window::isClosed(result));
        const QVariantMap saved = WelderModel::parseWelderText(WelderFile::readWelderFile(file));
        QStringList numbers;
        for (const QVariant &weld : saved.value("Welds").toList())
            numbers << weld.toMap().value("nr").toString();
        QCOMPARE(numbers, QStringList({"2", "4"}));
        QCOMPARE(saved.value("machineType").toString(), QStringLiteral("ZT"));
        QCOMPARE(ui.content->fileDialogFolder(QStringLiteral("export")), QUrl::fromLocalFile(typed.path()));

        // The same again: asked first; Esc keeps the file as it was, Ok
        // replaces it (with all welds now).
        const QByteArray first = [&] { QFile f(file); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
        openFilter();
        ui.click(ui.dialogButton(filterDialog(), QStringLiteral("Reset")));
        answer(filterDialog());
        for (const bool yes : {false, true}) {
            QTest::keyClick(ui.window, Qt::Key_E, Qt::ControlModifier);
            QTRY_VERIFY(folderDialog());
            // It opens where the last save went.
            QCOMPARE(QDir(folderDialog()->directory()).canonicalPath(), QDir(typed.path()).canonicalPath());
            QMetaObject::invokeMethod(folderDialog(), "accept", Qt::QueuedConnection);
            QTRY_VERIFY(!folderDialog());
            ui.window->requestActivate();
            QTRY_VERIFY(Window::isOpen(replace));
            QCOMPARE(label(QStringLiteral("replaceLabel")),
                     "The file " + file + " already exists. Do you want to replace it?");
            QTest::keyClick(ui.window, yes ? Qt::Key_Return : Qt::Key_Escape);
            QTRY_VERIFY(Window::isClosed(replace));
            if (yes) {
                QTRY_VERIFY(Window::isOpen(result));
                QCOMPARE(label(QStringLiteral("saveResultLabel")), "Data saving completed\n5 welds written to " + file);
                answer(result);
            } else {
                QVERIFY(!Window::isOpen(result));
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadOnly));
                QCOMPARE(f.readAll(), first);
            }
        }
        QCOMPARE(WelderModel::parseWelderText(WelderFile::readWelderFile(file)).value("Welds").toList().size(), 5);

        // A folder that cannot take the file: a regular file stands in its way.
        QFile blocker(typed.path() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        js(QStringLiteral("startSave('%1')").arg(QUrl::fromLocalFile(blocker.fileName() + "/sub").toString()));
        QTRY_VERIFY(Window::isOpen(result));
        QCOMPARE(label(QStringLiteral("saveResultLabel")), QStringLiteral("The data could not be saved"));
        QCOMPARE(result->property("title").toString(), QStringLiteral("Not saved"));
        answer(result);
    }

    // A machine of 2,000 welds without the mouse: the list takes Tab and
    // the keys, "Go to weld nr" finds a shown weld, a filter in force says
    // so above the list and before a report, and the date can be typed or
    // turned with the wheel. Name filters show their longest entry.
    void keyboardOnALongList()
    {
        QList<Weld> welds;
        for (int nr = 1; nr <= 2000; ++nr) {
            const QDate day = QDate(2024, 1, 1).addDays(nr / 40);
            welds.append({QString::number(nr), day.toString(Qt::ISODate), QStringLiteral("10:%1").arg(nr % 60, 2, 10, QLatin1Char('0')),
                          nr % 2 ? "Gmina Miasta Gdańsk – Zarząd Dróg i Zieleni, Wydział Inwestycji Północ"
                                 : "Gmina Miasta Gdańsk – Zarząd Dróg i Zieleni, Wydział Inwestycji Południe",
                          "Budex", "Nowak", "Most", nr % 7 ? "0" : "3"});
        }
        openMachine(welderText("BZW", welds));
        showWelds();
        QObject *table = ui.find(QStringLiteral("weldTable"));
        QTRY_COMPARE(table->property("rows").toInt(), 2000);
        QVERIFY(!ui.item(QStringLiteral("filteredLabel"))->opacity());

        auto *list = qobject_cast<QQuickItem *>(table);
        list->forceActiveFocus();
        QTRY_VERIFY(list->hasActiveFocus());
        QCOMPARE(table->property("currentRow").toInt(), 0);
        const int page = table->property("pageRows").toInt();
        QVERIFY(page >= 1);
        QTest::keyClick(ui.window, Qt::Key_PageDown);
        QCOMPARE(table->property("currentRow").toInt(), page);
        QTest::keyClick(ui.window, Qt::Key_End);
        QCOMPARE(table->property("currentRow").toInt(), 1999);
        // The current row is in view.
        QTRY_VERIFY(table->property("contentY").toDouble() + list->height() >= 2000 * 70 - 1);
        QTest::keyClick(ui.window, Qt::Key_Up);
        QTest::keyClick(ui.window, Qt::Key_PageUp);
        QCOMPARE(table->property("currentRow").toInt(), 1998 - page);
        QTest::keyClick(ui.window, Qt::Key_Home);
        QCOMPARE(table->property("currentRow").toInt(), 0);
        QTRY_COMPARE(table->property("contentY").toDouble(), 0.0);

        // Go to weld nr 1500, then open it with Enter.
        QQuickItem *goTo = ui.item(QStringLiteral("goToWeldField"));
        goTo->forceActiveFocus();
        for (const char key : QByteArray("1500"))
            QTest::keyClick(ui.window, key);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_VERIFY(list->hasActiveFocus());
        QCOMPARE(table->property("currentRow").toInt(), 1499);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_COMPARE(ui.depth(), 3);
        QCOMPARE(ui.currentPage()->objectName(), QStringLiteral("Weld nr 1500"));
        QCOMPARE(ui.window->title(), QStringLiteral("Weld nr 1500 — ZT_7_2 — Fusora"));
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());

        // Ctrl+F: the filter, whose name boxes show the longest name whole.
        QTest::keyClick(ui.window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(Window::isOpen(filterDialog()));
        auto *investor = ui.item(QStringLiteral("investorBox"));
        QVERIFY(investor->width() > 300);
        QVERIFY(investor->width() <= ui.window->width() / 2.0 + 0.5);
        ui.find(QStringLiteral("resultError"))->setProperty("checked", true);
        // The date typed; the tumblers follow it; the wheel turns them.
        ui.click(ui.item(QStringLiteral("dateFromButton")));
        QObject *date = ui.find(QStringLiteral("dateDialog"));
        QTRY_VERIFY(Window::isOpen(date));
        QQuickItem *field = ui.item(QStringLiteral("dateField"));
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QStringLiteral("2024-01-01 10:01"));
        field->setProperty("text", QString());
        for (const char key : QByteArray("2024-02-10 07:30"))
            QTest::keyClick(ui.window, key);
        QCOMPARE(ui.evaluate(ui.find(QStringLiteral("monthTumbler")), "value()").toInt(), 2);
        QCOMPARE(ui.evaluate(ui.find(QStringLiteral("dayTumbler")), "value()").toInt(), 10);
        auto *hour = ui.item(QStringLiteral("hourTumbler"));
        const QPoint middle = ui.centre(hour);
        QWheelEvent down(middle, ui.window->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ui.window, &down);
        QTRY_COMPARE(ui.evaluate(hour, "value()").toInt(), 8);
        QCOMPARE(field->property("text").toString(), QStringLiteral("2024-02-10 08:30"));
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_VERIFY(Window::isClosed(date));
        QCOMPARE(label(QStringLiteral("dateFromLabel")), QStringLiteral("2024-02-10 08:30"));
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_VERIFY(Window::isClosed(filterDialog()));

        const int kept = js(QStringLiteral("weldList.count")).toInt();
        QVERIFY(kept > 0 && kept < 2000);
        const QString filtered = QStringLiteral("Filtered: %1 of 2000 welds").arg(kept);
        QTRY_COMPARE(ui.item(QStringLiteral("filteredLabel"))->opacity(), 1.0);
        QCOMPARE(label(QStringLiteral("filteredLabel")), filtered);
        // "Go to" a weld the filter hides: said, nothing moves.
        goTo->forceActiveFocus();
        goTo->setProperty("text", QString());
        for (const char key : QByteArray("2"))
            QTest::keyClick(ui.window, key);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QObject *tip = ui.find(QStringLiteral("goToTip"));
        QTRY_VERIFY(Window::isOpen(tip));
        QCOMPARE(tip->property("text").toString(), QStringLiteral("Weld nr 2 is not in the list"));

        // Ctrl+P: the report's choice says what it covers; Esc cancels.
        QTest::keyClick(ui.window, Qt::Key_P, Qt::ControlModifier);
        QObject *report = ui.find(QStringLiteral("reportDialog"));
        QTRY_VERIFY(Window::isOpen(report));
        QVERIFY(ui.isShown(ui.item(QStringLiteral("reportFilteredLabel"))));
        QCOMPARE(label(QStringLiteral("reportFilteredLabel")), filtered);
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_VERIFY(Window::isClosed(report));
        QVERIFY(!ui.content->getIsPdfLoading());
    }

    // The page's dialogs by keyboard: Enter on the focused button opens
    // one, the first Tab lands on its first field (not on its buttons), Esc
    // closes it and the focus is back on the button; Enter in the dialog
    // takes its default action, and the focus comes back again.
    void dialogsByKeyboard_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("startsOn");  // the focus as it opens ("" the dialog itself)
        QTest::addColumn<QString>("firstTab");
        QTest::addColumn<QString>("afterEnter"); // the dialog Enter leads to ("" none)
        QTest::newRow("filter") << "filterButton" << "filterDialog" << "" << "dateFromButton" << "";
        QTest::newRow("report selection: Enter makes the highlighted form")
            << "reportButton" << "reportDialog" << "generalReportButton" << "detailedReportButton"
            << "reportFinishedDialog";
        QTest::newRow("export: Enter opens the file dialog")
            << "exportButton" << "exportDialog" << "" << "csvButton" << "exportFileDialog";
    }

    void dialogsByKeyboard()
    {
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(QString, startsOn);
        QFETCH(QString, firstTab);
        QFETCH(QString, afterEnter);
        openMachine(buttMachine());
        QTest::keyClick(ui.window, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(ui.find(QStringLiteral("swipeView"))->property("currentIndex").toInt(), 1);
        QTRY_COMPARE(ui.focused(), QStringLiteral("weldsTabButton"));
        ui.tabTo(opener);
        QObject *popup = ui.find(dialog);
        for (const bool esc : {true, false}) {
            QTest::keyClick(ui.window, Qt::Key_Return);
            QTRY_VERIFY2(Window::isOpen(popup), qPrintable(dialog));
            QTRY_COMPARE(ui.focused(), startsOn.isEmpty() ? QStringLiteral("QQuickPopupItem") : startsOn);
            if (esc) {
                QTest::keyClick(ui.window, Qt::Key_Tab);
                QCOMPARE(ui.focused(), firstTab);
                QTest::keyClick(ui.window, Qt::Key_Escape);
            } else {
                QTest::keyClick(ui.window, Qt::Key_Return);
                if (afterEnter == QLatin1String("exportFileDialog")) {
                    QTRY_VERIFY(UiHarness::visibleFileDialog());
                    QMetaObject::invokeMethod(UiHarness::visibleFileDialog(), "reject", Qt::QueuedConnection);
                    QTRY_VERIFY(!UiHarness::visibleFileDialog());
                    ui.window->requestActivate();
                } else if (!afterEnter.isEmpty()) {
                    ui.enterCloses(afterEnter);
                }
            }
            QTRY_VERIFY(Window::isClosed(popup));
            QTRY_COMPARE(ui.focused(), opener);
            // Drawn as the keyboard's focus: Enter presses it again.
            QTRY_VERIFY(ui.window->activeFocusItem()->property("visualFocus").toBool());
        }
    }

    // The filter by keyboard: the arrows move through the result's radio
    // buttons (around the ends), and the dialog scrolls to the control that
    // gets the focus, down to the last one.
    void filterByKeyboard()
    {
        openMachine(buttMachine());
        showWelds();
        QTest::keyClick(ui.window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(Window::isOpen(filterDialog()));
        auto *flick = ui.item(QStringLiteral("filterFlick"));
        QVERIFY2(flick->property("contentHeight").toDouble() > flick->height(), "the dialog does not scroll here");
        QCOMPARE(flick->property("contentY").toDouble(), 0.0);
        ui.tabTo(QStringLiteral("resultAll"));
        for (const char *next : {"resultCorrect", "resultError", "resultAll"}) {
            QTest::keyClick(ui.window, Qt::Key_Right);
            QCOMPARE(ui.focused(), QLatin1String(next));
            QVERIFY(ui.find(QLatin1String(next))->property("checked").toBool());
        }
        QTest::keyClick(ui.window, Qt::Key_Left);
        QCOMPARE(ui.focused(), QStringLiteral("resultError"));
        // On to the last field: the number spin box's text.
        QQuickItem *last = ui.item(QStringLiteral("nrToBox"));
        for (int i = 0; i < 10 && ui.window->activeFocusItem()->parentItem() != last; ++i)
            QTest::keyClick(ui.window, Qt::Key_Tab);
        QCOMPARE(ui.window->activeFocusItem()->parentItem(), last);
        const auto inView = [&] {
            const QRectF box = last->mapRectToItem(flick, QRectF(0, 0, last->width(), last->height()));
            return box.top() >= 0 && box.bottom() <= flick->height();
        };
        QTRY_VERIFY(inView());
        QVERIFY(flick->property("contentY").toDouble() > 0);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_VERIFY(Window::isClosed(filterDialog()));
        QCOMPARE(shown(), QStringLiteral("2 4"));
    }

    // The weld table over a generated machine, by keyboard: Ctrl+T shows
    // it (and it is remembered), Ctrl+n and the headings sort, the arrows
    // with Shift, Ctrl and Space select, Enter opens the current weld and
    // Back comes to it again; a report covers the selected welds, a filter
    // starts the table again, the columns can be chosen.
    void weldTableByKeyboard()
    {
        openMachine(generatedMachine(300));
        QTest::keyClick(ui.window, Qt::Key_T, Qt::ControlModifier);
        QTRY_COMPARE(ui.focused(), QStringLiteral("weldTableView"));
        QVERIFY(ui.isShown(ui.item(QStringLiteral("weldsTable"))));
        QVERIFY(!ui.isShown(ui.item(QStringLiteral("weldTable"))));
        WeldTableModel *model = tableModel();
        QCOMPARE(model->rowCount(), 300);
        QCOMPARE(model->columns(), QStringList({"nr", "date", "time", "operator", "site", "diameter", "pipe",
                                                "result"}));

        const auto isSorted = [](const QStringList &values, bool numbers, bool down) {
            for (int i = 1; i < values.size(); ++i) {
                const bool before = numbers ? values.at(i - 1).toDouble() <= values.at(i).toDouble()
                                            : values.at(i - 1) <= values.at(i);
                const bool after = numbers ? values.at(i - 1).toDouble() >= values.at(i).toDouble()
                                           : values.at(i - 1) >= values.at(i);
                if (!(down ? after : before))
                    return false;
            }
            return true;
        };
        QTest::keyClick(ui.window, Qt::Key_6, Qt::ControlModifier); // diameter
        QCOMPARE(model->sortColumn(), QStringLiteral("diameter"));
        QVERIFY(isSorted(column("diameter"), true, false));
        QTest::keyClick(ui.window, Qt::Key_6, Qt::ControlModifier);
        QVERIFY(model->sortDescending());
        QVERIFY(isSorted(column("diameter"), true, true));
        // The headings: Shift+Tab, Right to "date", Enter.
        QTest::keyClick(ui.window, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ui.focused(), QStringLiteral("tableHeadings"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(ui.window, Qt::Key_Left);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QCOMPARE(model->sortColumn(), QStringLiteral("date"));
        QStringList when = column("date");
        const QStringList times = column("time");
        for (int i = 0; i < when.size(); ++i)
            when[i] += ' ' + times.at(i);
        QVERIFY(isSorted(when, false, false));
        QTest::keyClick(ui.window, Qt::Key_Down);
        QCOMPARE(ui.focused(), QStringLiteral("weldTableView"));

        // Selection: a row, Shift+Down four more, Ctrl+Down past two, Space.
        QTest::keyClick(ui.window, Qt::Key_Home);
        QCOMPARE(model->selectedCount(), 1);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(ui.window, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(model->selectedCount(), 5);
        QTest::keyClick(ui.window, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(ui.window, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(ui.window, Qt::Key_Space);
        QCOMPARE(model->selectedCount(), 6);
        QVERIFY(model->isSelected(6) && !model->isSelected(5));
        const QStringList chosen = QStringList(column("nr").mid(0, 5)) << column("nr").at(6);

        // Enter opens the current weld; Back comes to the same row.
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_COMPARE(ui.depth(), 3);
        QCOMPARE(ui.currentPage()->objectName(), "Weld nr " + column("nr").at(6));
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_COMPARE(ui.focused(), QStringLiteral("weldTableView"));
        QCOMPARE(js(QStringLiteral("weldsTable.currentRow")).toInt(), 6);
        QCOMPARE(model->selectedCount(), 6);

        // The report of the chosen welds, in the table's order.
        QTest::keyClick(ui.window, Qt::Key_P, Qt::ControlModifier);
        QObject *report = ui.find(QStringLiteral("reportDialog"));
        QTRY_VERIFY(Window::isOpen(report));
        QCOMPARE(label(QStringLiteral("reportFilteredLabel")), QStringLiteral("Selected welds: 6"));
        QTest::keyClick(ui.window, Qt::Key_Return);
        ui.enterCloses(QStringLiteral("reportFinishedDialog"));
        const QString text = run("pdftotext", {"-layout", reportsDir() + "/WelderReport.pdf", "-"}).simplified();
        QVERIFY2(text.contains("Number of welds meeting the given criteria: 6"), qPrintable(text));
        QStringList numbersInReport;
        const QList<QVariant> reported = js(QStringLiteral("reportWelds()")).toList();
        for (const QVariant &weld : reported)
            numbersInReport << weld.toMap().value("nr").toString();
        QCOMPARE(numbersInReport, chosen);

        // A filter: the table shows its welds, nothing chosen.
        js(QStringLiteral("mainContent.filterWeldList(weldList, {result: 'error'})"));
        QVERIFY(model->rowCount() < 300 && model->rowCount() > 0);
        QCOMPARE(model->selectedCount(), 0);
        QCOMPARE(model->sortColumn(), QStringLiteral("date"));

        // The columns: "Time" taken away is gone the next time too, as is
        // the table itself.
        QObject *menu = ui.find(QStringLiteral("columnMenu"));
        ui.click(ui.item(QStringLiteral("columnsButton")));
        QTRY_VERIFY(Window::isOpen(menu));
        QQuickItem *timeEntry = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, timeEntry), Q_ARG(int, 2));
        QCOMPARE(timeEntry->property("text").toString(), QStringLiteral("Time"));
        ui.click(timeEntry);
        QTRY_VERIFY(!model->columns().contains("time"));
        QTRY_VERIFY(Window::isClosed(menu));
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        ui.openFirstWelder();
        page = ui.currentPage();
        QVERIFY(js(QStringLiteral("tableShown")).toBool());
        QCOMPARE(tableModel()->columns(), QStringList({"nr", "date", "operator", "site", "diameter", "pipe", "result"}));
    }

    // The window's export writes what fusora-cli export writes, byte for
    // byte: the shown (filtered) welds as CSV and JSON, and the CSV with
    // Polish captions and ";" between the fields. Writing leaves the
    // window answering; the result names the file and the count.
    void exportEqualsTheCommandLine()
    {
        openMachine(generatedMachine(120));
        showWelds();
        js(QStringLiteral("mainContent.filterWeldList(weldList, {result: 'error'})"));
        const int shownCount = js(QStringLiteral("weldList.count")).toInt();
        QVERIFY(shownCount > 0 && shownCount < 120);
        QTemporaryDir out;
        struct Case {
            QString file;
            QStringList keys; // in the dialog, after the first Tab
            QStringList cli;
        };
        const QList<Case> cases = {
            {"welds.csv", {}, {"--format", "csv"}},
            {"welds.json", {"Right"}, {"--format", "json"}},
            {"polish.csv", {"Space", "Tab", "Tab", "Down", "Tab", "Down"},
             {"--format", "csv", "--lang", "pl", "--separator", ";"}},
        };
        QObject *choose = ui.find(QStringLiteral("exportDialog"));
        QObject *result = ui.find(QStringLiteral("exportResultDialog"));
        for (const Case &c : cases) {
            QTest::keyClick(ui.window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
            QTRY_VERIFY(Window::isOpen(choose));
            QCOMPARE(label(QStringLiteral("exportCountLabel")), QStringLiteral("Welds to write: %1").arg(shownCount));
            QTest::keyClick(ui.window, Qt::Key_Tab);
            for (const QString &key : c.keys) {
                const Qt::Key k = key == "Right" ? Qt::Key_Right : key == "Space" ? Qt::Key_Space
                                  : key == "Down" ? Qt::Key_Down : Qt::Key_Tab;
                QTest::keyClick(ui.window, k);
            }
            // Enter on a field takes the dialog's default: the file dialog.
            QTest::keyClick(ui.window, Qt::Key_Return);
            QTRY_VERIFY(UiHarness::visibleFileDialog());
            QFileDialog *dialog = UiHarness::visibleFileDialog();
            QVERIFY(dialog->selectedFiles().value(0).endsWith(c.file.endsWith(".json") ? "ZT_7_2.json" : "ZT_7_2.csv"));
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(out.filePath(c.file));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            QTRY_VERIFY(!UiHarness::visibleFileDialog());
            ui.window->requestActivate();
            QTRY_VERIFY(Window::isOpen(result));
            QCOMPARE(label(QStringLiteral("exportResultLabel")),
                     QStringLiteral("Welds written to %1: %2").arg(out.filePath(c.file)).arg(shownCount));
            ui.enterCloses(QStringLiteral("exportResultDialog"));
            QCOMPARE(readAll(out.filePath(c.file)),
                     runCli(QStringList{"export", "ZT_7_2", "--result", "error"} + c.cli));
        }
    }

    // Every control of the page and its dialogs has a name and role for a
    // screen reader; the small texts can be read.
    void controlsAreNamedAndReadable()
    {
        openMachine(buttMachine());
        const QColor background("#f2f2f2");
        const auto check = [&](QQuickItem *root, const QColor &under) {
            QVERIFY2(UiHarness::unnamedControls(root).isEmpty(), qPrintable(UiHarness::unnamedControls(root).join('\n')));
            QVERIFY2(UiHarness::lowContrastTexts(root, under).isEmpty(),
                     qPrintable(UiHarness::lowContrastTexts(root, under).join('\n')));
        };
        check(page, background);
        showWelds();
        QTRY_COMPARE(drawnRows().size(), 5);
        check(page, background);
        openFilter();
        const QColor dialog("#ffffff");
        check(filterDialog()->property("contentItem").value<QQuickItem *>(), dialog);
        ui.click(ui.item(QStringLiteral("dateFromButton")));
        QObject *date = ui.find(QStringLiteral("dateDialog"));
        QTRY_VERIFY(Window::isOpen(date));
        check(date->property("contentItem").value<QQuickItem *>(), dialog);
    }
};

QTEST_MAIN(TestWelderPage)
#include "tst_welderPage.moc"
