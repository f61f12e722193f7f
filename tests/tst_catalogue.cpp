// The Polish catalogue against the code: every text that the code passes
// through translation has a finished Polish form in polish.ts.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Entry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "", "unfinished", "vanished", "obsolete"
};

QList<Entry> readCatalogue(const QString &path)
{
    QList<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = Entry{context, QString(), QString(), QString()};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.append(entry);
        }
    }
    return xml.hasError() ? QList<Entry>() : entries;
}

QString key(const Entry &e) { return e.context + QStringLiteral(" / ") + e.source; }

const QString catalogue = QStringLiteral(FUSORA_SOURCE_DIR "/resources/translations/polish.ts");

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyEntryIsFinished()
    {
        const QList<Entry> entries = readCatalogue(catalogue);
        QVERIFY(!entries.isEmpty());
        QStringList unfinished;
        QStringList brokenArguments;
        for (const Entry &e : entries) {
            if (e.type == QLatin1String("vanished") || e.type == QLatin1String("obsolete"))
                continue;
            if (e.type == QLatin1String("unfinished") || e.translation.isEmpty())
                unfinished.append(key(e));
            // A placeholder of the source must survive translation.
            for (int n = 1; n <= 9; ++n) {
                const QString arg = QLatin1Char('%') + QString::number(n);
                if (e.source.contains(arg) && !e.translation.contains(arg))
                    brokenArguments.append(key(e));
            }
        }
        QVERIFY2(unfinished.isEmpty(), qPrintable("unfinished: " + unfinished.join("; ")));
        QVERIFY2(brokenArguments.isEmpty(), qPrintable("lost placeholder: " + brokenArguments.join("; ")));
    }

    void everyTextOfTheCodeHasAPolishForm()
    {
        // lupdate over the sources, into an empty catalogue.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList arguments = {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none")};
        for (const char *folder : {"app", "device", "store", "model", "reports", "cloud", "qml", "cli"}) {
            const QString path = QStringLiteral(FUSORA_SOURCE_DIR "/") + QLatin1String(folder);
            if (QDir(path).exists())
                arguments.append(path);
        }
        const QString scanned = dir.filePath(QStringLiteral("scanned.ts"));
        arguments << QStringLiteral("-ts") << scanned;
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lupdate.start(QStringLiteral(FUSORA_LUPDATE), arguments);
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);

        const QList<Entry> used = readCatalogue(scanned);
        QVERIFY(!used.isEmpty());
        QHash<QString, Entry> known;
        for (const Entry &e : readCatalogue(catalogue))
            known.insert(key(e), e);

        QStringList missing;
        QSet<QString> contexts;
        for (const Entry &e : used) {
            contexts.insert(e.context);
            const Entry polish = known.value(key(e));
            if (polish.translation.isEmpty() || !polish.type.isEmpty())
                missing.append(key(e));
        }
        QVERIFY2(missing.isEmpty(), qPrintable("no Polish form (run scripts/update-translations.sh and translate): "
                                               + missing.join("; ")));
        for (const char *context : {"main", "ReadMachinePage", "AddMachinePage", "MainContent", "QObject"})
            QVERIFY2(contexts.contains(QLatin1String(context)), context);
    }

    void telltaleForms_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("polish");
        QTest::newRow("home title") << "main" << "Welders" << "Zgrzewarki";
        QTest::newRow("home read") << "main" << "Read" << "Odczyt";
        QTest::newRow("serial") << "ReadMachinePage" << "Serial" << "Transmisja szeregowa";
        QTest::newRow("add result") << "AddMachinePage" << "The welder is already on the list"
                                    << "Zgrzewarka znajduje się obecnie na liście";
        QTest::newRow("placeholder") << "MainContent" << "Started connecting to the device named: %1"
                                     << "Rozpoczęto połączenie z urządzeniem o nazwie: %1";
        QTest::newRow("weld line") << "MainContent" << "Invalid welds data received (weld nr"
                                   << "Otrzymano nieprawidłowe dane zgrzewów (zgrzew nr";
        QTest::newRow("chart") << "MainContent" << "Meas(t)" << "Pom(t)";
        QTest::newRow("ruler on") << "MainContent" << "En" << "Wł.";
        QTest::newRow("ruler off") << "MainContent" << "Dis" << "Wył.";
        QTest::newRow("report column") << "MainContent" << "Constructor" << "Budowa";
        QTest::newRow("short count") << "MainContent" << "Weld count" << "Licz. zgrz.";
        QTest::newRow("error catalogue") << "MainContent" << "Heating-up pressure too high"
                                         << "Za wysokie ciśnienie dogrzewania";
        QTest::newRow("filter lists") << "QObject" << "All" << "Wszystkie";
    }

    void telltaleForms()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, polish);
        for (const Entry &e : readCatalogue(catalogue)) {
            if (e.context == context && e.source == source) {
                QCOMPARE(e.translation, polish);
                return;
            }
        }
        QFAIL("no such entry");
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
