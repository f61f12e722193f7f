// The catalogues against the code: every text that the code passes through
// translation has a finished Polish form in polish.ts, and every text with a
// count (%n) its English singular and plural in english.ts.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message of a Qt Linguist .ts catalogue, as readCatalogue fills it.
struct Entry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "", "unfinished", "vanished", "obsolete"
    // Set from the message's numerus attribute. When it is set, forms holds the plural forms and
    // translation holds their concatenation.
    bool numerus = false;
    QStringList forms; // of a text with a count: one per plural form
};

// Walks the XML once. Each name element sets the context for the messages after it, each message
// start resets the entry, and each translation element appends the entry, giving one Entry per
// translation. An empty list is returned when the file cannot be opened or the XML fails to parse.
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
            // Every field is reset, so a source, type or plural form of the previous message
            // cannot carry over into this one.
            entry = Entry{context, QString(), QString(), QString(), false, {}};
            entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            // Its text, or its plural forms.
            while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == QLatin1String("translation"))) {
                xml.readNext();
                if (xml.isCharacters() && !xml.isWhitespace())
                    entry.translation += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    entry.forms.append(xml.readElementText());
            }
            // Plural forms are joined with nothing between them, so a plural message with the
            // forms "a", "" and "b" reads as translated "ab". The form count and empty forms are
            // therefore checked separately below.
            entry.translation += entry.forms.join(QString());
            entries.append(entry);
        }
    }
    return xml.hasError() ? QList<Entry>() : entries;
}

// Identifies a message across catalogues; the same source in two contexts gives two keys.
QString key(const Entry &e) { return e.context + QStringLiteral(" / ") + e.source; }

// FUSORA_SOURCE_DIR is a string literal given at build time, pasted onto the catalogue paths.
const QString catalogue = QStringLiteral(FUSORA_SOURCE_DIR "/resources/translations/polish.ts");
const QString englishCatalogue = QStringLiteral(FUSORA_SOURCE_DIR "/resources/translations/english.ts");

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyEntryIsFinished_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pluralForms");
        QTest::newRow("Polish") << catalogue << 3; // 1, 2-4 (22-24...), 5 and more
        QTest::newRow("English") << englishCatalogue << 2;
    }

    void everyEntryIsFinished()
    {
        QFETCH(QString, path);
        QFETCH(int, pluralForms);
        const QList<Entry> entries = readCatalogue(path);
        QVERIFY(!entries.isEmpty());
        QStringList unfinished;
        QStringList brokenArguments;
        for (const Entry &e : entries) {
            // Messages that lupdate marks vanished or obsolete are skipped by both checks.
            if (e.type == QLatin1String("vanished") || e.type == QLatin1String("obsolete"))
                continue;
            if (e.type == QLatin1String("unfinished") || e.translation.isEmpty())
                unfinished.append(key(e));
            // A placeholder of the source must survive translation, in
            // every plural form.
            const QStringList forms = e.numerus ? e.forms : QStringList{e.translation};
            // A plural message needs exactly the language's number of forms, none of them empty. A
            // Polish entry with only two forms is counted as unfinished.
            if (e.numerus && (forms.size() != pluralForms || forms.contains(QString())))
                unfinished.append(key(e));
            for (const QString &form : forms) {
                // Checks %n and %1 to %9: whenever the source holds one, every form must hold it
                // too, so a Polish form that drops %1 is reported.
                for (int n = 0; n <= 9; ++n) {
                    const QString arg = QLatin1Char('%') + (n == 0 ? QStringLiteral("n") : QString::number(n));
                    if (e.source.contains(arg) && !form.contains(arg))
                        brokenArguments.append(key(e));
                }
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
        // "-locations none" keeps file positions out of the scanned catalogue. A folder that does
        // not exist in this tree is left out of the arguments.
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
        // FUSORA_LUPDATE is given at build time. lupdate's errors go to the test's own error
        // output, and it gets 120 s to finish.
        lupdate.start(QStringLiteral(FUSORA_LUPDATE), arguments);
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);

        const QList<Entry> used = readCatalogue(scanned);
        QVERIFY(!used.isEmpty());
        QHash<QString, Entry> known;
        for (const Entry &e : readCatalogue(catalogue))
            known.insert(key(e), e);
        QHash<QString, Entry> english;
        for (const Entry &e : readCatalogue(englishCatalogue))
            english.insert(key(e), e);

        QStringList missing;
        QStringList missingEnglish;
        QSet<QString> contexts;
        for (const Entry &e : used) {
            contexts.insert(e.context);
            // A message missing from polish.ts gives a default Entry with an empty translation, so
            // it counts as missing. So does a message whose plural kind differs from the code's.
            const Entry polish = known.value(key(e));
            if (polish.translation.isEmpty() || !polish.type.isEmpty() || polish.numerus != e.numerus)
                missing.append(key(e));
            const Entry singular = english.value(key(e));
            // Only plural messages need an English entry, to carry the singular and plural forms.
            if (e.numerus && (singular.translation.isEmpty() || !singular.type.isEmpty()))
                missingEnglish.append(key(e));
        }
        QVERIFY2(missing.isEmpty(), qPrintable("no Polish form (run scripts/update-translations.sh and translate): "
                                               + missing.join("; ")));
        QVERIFY2(missingEnglish.isEmpty(), qPrintable("no English plural forms (run scripts/update-translations.sh "
                                                      "and fill in english.ts): " + missingEnglish.join("; ")));
        // These contexts must all appear in the scan, so a scan that silently missed a folder
        // cannot pass with fewer messages.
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
        // The first entry with that context and source is compared; if there is no such entry, the
        // row fails.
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
