// The one rule for a weld's verdict, read from the error catalogue: the
// reports, the welder page's rows and its result filter all use it.

#include "model/errorCatalogue.h"

#include <QtTest>

using ErrorCatalogue::Verdict;

// Registering Verdict as a metatype lets it serve as a QTest data column and be read back with
// QFETCH; addColumn<Verdict> depends on it.
Q_DECLARE_METATYPE(ErrorCatalogue::Verdict)

class TestVerdict : public QObject
{
    Q_OBJECT

private slots:
    // The same code means opposite things by type: for BZW "0" is correct and "O.K." unknown, for
    // ZEVe "O.K." is correct and "0" an error. Matching is exact, so "o.k.", " 34" and an empty
    // code all come out Unknown rather than being trimmed or folded.
    void verdicts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("BZW 0") << "0" << "BZW" << Verdict::Correct;
        QTest::newRow("BZW 9") << "9" << "BZW" << Verdict::Error;
        QTest::newRow("BZW O.K. is no code of it") << "O.K." << "BZW" << Verdict::Unknown;
        QTest::newRow("BZW 34 is no code of it") << "34" << "BZW" << Verdict::Unknown;
        QTest::newRow("ZEVe O.K.") << "O.K." << "ZEVe" << Verdict::Correct;
        QTest::newRow("ZEVe 0 is a fault") << "0" << "ZEVe" << Verdict::Error;
        QTest::newRow("ZEVe 19") << "19" << "ZEVe" << Verdict::Error;
        QTest::newRow("ZEVe 20 has no entry") << "20" << "ZEVe" << Verdict::Unknown;
        QTest::newRow("ZEVe 34") << "34" << "ZEVe" << Verdict::CorrectWithNote;
        QTest::newRow("ZEVp 35") << "35" << "ZEVp" << Verdict::CorrectWithNote;
        QTest::newRow("ZEVx 50") << "50" << "ZEVx" << Verdict::CorrectWithNote;
        QTest::newRow("ZEVx 51") << "51" << "ZEVx" << Verdict::CorrectWithNote;
        QTest::newRow("ZEVx 52") << "52" << "ZEVx" << Verdict::Unknown;
        QTest::newRow("lower case o.k.") << "o.k." << "ZEVe" << Verdict::Unknown;
        QTest::newRow("a blank before the code") << " 34" << "ZEVe" << Verdict::Unknown;
        QTest::newRow("empty code") << "" << "ZEVe" << Verdict::Unknown;
    }

    void verdicts()
    {
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(Verdict, verdict);
        QCOMPARE(ErrorCatalogue::verdict(code, type), verdict);
        // isWeldCorrect must agree with verdict: true for Correct and CorrectWithNote, false for
        // Error and Unknown alike.
        QCOMPARE(ErrorCatalogue::isWeldCorrect(code, type),
                 verdict == Verdict::Correct || verdict == Verdict::CorrectWithNote);
    }

    // The verdict as the pages and the reports write it.
    void verdictTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("BZW 0") << "0" << "BZW" << "Correct";
        QTest::newRow("ZEVe 0 is a fault") << "0" << "ZEVe" << "Error (0)";
        QTest::newRow("ZEVp 35") << "35" << "ZEVp" << "Correct (35)";
        QTest::newRow("ZEVe 27") << "27" << "ZEVe" << "Unknown code (27)";
        QTest::newRow("no code") << "" << "ZEVe" << "No result code";
        QTest::newRow("no code, butt weld") << "" << "BZW" << "No result code";
    }

    // QTEST reads the "text" column itself. Rows show that a plain Correct carries no code, other
    // verdicts append it in brackets, and an empty code gives "No result code" whatever the type.
    void verdictTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, type);
        QTEST(ErrorCatalogue::verdictText(code, type), "text");
    }

    // The rule and the catalogue's texts say the same of every code: a weld
    // is correct exactly where its message says so.
    void ruleMatchesTheMessages()
    {
        const QVariantMap catalogue = ErrorCatalogue::build();
        for (const QString &type : {"BZW", "ZEVe", "ZEVp", "ZEVx"}) {
            // ZEVx has no table of its own here; its codes are taken from the ZEVp table, so ZEVx
            // is checked against ZEVp's messages.
            const QVariantMap table = catalogue.value(type == "ZEVx" ? "ZEVp" : type).toMap();
            // An empty table would let the loop below pass without checking anything.
            QVERIFY(!table.isEmpty());
            for (auto it = table.cbegin(); it != table.cend(); ++it) {
                const QString message = it.value().toString();
                // A message counts as saying "correct" only if it is exactly "Weld correct" or
                // ends in " - weld correct".
                const bool says = message == "Weld correct" || message.endsWith(" - weld correct");
                QVERIFY2(ErrorCatalogue::isWeldCorrect(it.key(), type) == says,
                         qPrintable(type + " " + it.key() + ": " + message));
                // Every code the catalogue lists must get a known verdict, never Unknown.
                QVERIFY(ErrorCatalogue::verdict(it.key(), type) != Verdict::Unknown);
            }
        }
    }
};

// Builds main() on a QCoreApplication, since these checks need no widgets.
QTEST_GUILESS_MAIN(TestVerdict)
#include "tst_verdict.moc"
