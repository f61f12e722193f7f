// What `cmake --install` puts on a desktop system, installed from this build
// into a scratch prefix: the programs, the icon in every size, a menu entry
// and AppStream data that the validators accept, and the file type of the
// exported welder files, recognised whatever the case of its suffix.

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

class TestInstall : public QObject
{
    Q_OBJECT

    QString prefix;

    // Runs a program to its end; its exit code, with its output on failure.
    static int run(const QString &program, const QStringList &arguments, QString *output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(240000)) {
            qWarning() << program << "did not finish:" << process.errorString();
            return -1;
        }
        const QString text = QString::fromUtf8(process.readAll());
        if (output)
            *output = text;
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            qWarning().noquote() << program << arguments.join(u' ') << "\n" << text;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static QString tool(const QString &name)
    {
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            qWarning() << name << "is missing: scripts/install-deps.sh --test installs it";
        return path;
    }

private slots:
    void initTestCase()
    {
        prefix = qEnvironmentVariable("FUSORA_TEST_SCRATCH", QDir::tempPath()) + QStringLiteral("/prefix");
        QDir(prefix).removeRecursively();
        QCOMPARE(run(QStringLiteral(FUSORA_CMAKE),
                     {"--install", FUSORA_BINARY_DIR, "--prefix", prefix}), 0);
        // As the package's triggers do on a system, and so that the file
        // type of this prefix is the one the program's MIME lookup sees.
        QCOMPARE(run(tool("update-mime-database"), {prefix + "/share/mime"}), 0);
        qputenv("XDG_DATA_DIRS", QFile::encodeName(prefix + "/share:/usr/share"));
    }

    // What Debian asks of a package: a machine-readable copyright file, a
    // changelog compressed without a time stamp, manual pages of both
    // programs made from their help.
    void packageDocuments()
    {
        QFile copyright(prefix + "/share/doc/fusora/copyright");
        QVERIFY(copyright.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(copyright.readAll());
        QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
        QVERIFY(text.contains(QRegularExpression("\nFiles: \\*\nCopyright: \\S.*\nLicense: (\\S+)\n(.|\n)*\nLicense: \\1\n \\S")));
        QString changelog;
        QCOMPARE(run("gzip", {"-d", "-c", prefix + "/share/doc/fusora/changelog.gz"}, &changelog), 0);
        QVERIFY2(changelog.startsWith(QStringLiteral("fusora (%1) ").arg(QLatin1String(FUSORA_VERSION))),
                 qPrintable(changelog));
        if (!FUSORA_HAS_MAN)
            QSKIP("no help2man: the manual pages are not made");
        QString page;
        QCOMPARE(run("gzip", {"-d", "-c", prefix + "/share/man/man1/fusora.1.gz"}, &page), 0);
        QVERIFY(page.contains(".TH FUSORA \"1\"") && page.contains("fusora-cli"));
        if (FUSORA_HAS_CLI) {
            QCOMPARE(run("gzip", {"-d", "-c", prefix + "/share/man/man1/fusora-cli.1.gz"}, &page), 0);
            QVERIFY(page.contains(".TH FUSORA-CLI \"1\"") && page.contains("export") && page.contains("\\-\\-version"));
        }
    }

    void installsTheProgramAndItsDesktopFiles()
    {
        QStringList files;
        QDirIterator it(prefix, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(prefix.size() + 1);
        files.sort();
        QStringList expected = {
            "bin/fusora",
            "share/applications/pl.torvalen.Fusora.desktop",
            "share/doc/fusora/changelog.gz",
            "share/doc/fusora/copyright",
            "share/icons/hicolor/128x128/apps/pl.torvalen.Fusora.png",
            "share/icons/hicolor/256x256/apps/pl.torvalen.Fusora.png",
            "share/icons/hicolor/48x48/apps/pl.torvalen.Fusora.png",
            "share/icons/hicolor/scalable/apps/pl.torvalen.Fusora.svg",
            "share/metainfo/pl.torvalen.Fusora.metainfo.xml",
            "share/mime/packages/pl.torvalen.Fusora.xml"};
        if (FUSORA_HAS_CLI)
            expected << "bin/fusora-cli" << "libexec/fusora/fusora-cli-full";
        if (FUSORA_HAS_MAN) {
            expected << "share/man/man1/fusora.1.gz";
            if (FUSORA_HAS_CLI)
                expected << "share/man/man1/fusora-cli.1.gz";
        }
        expected.sort();
        // The MIME database that update-mime-database made is no part of it.
        files = files.filter(QRegularExpression(QStringLiteral("^(?!share/mime/(?!packages/))")));
        QCOMPARE(files, expected);
        QVERIFY(QFileInfo(prefix + "/bin/fusora").isExecutable());
        if (FUSORA_HAS_CLI) {
            // The installed command line finds the program it hands commands to.
            QString help;
            QCOMPARE(run(prefix + "/bin/fusora-cli", {"help", "report"}, &help), 0);
            QVERIFY2(help.contains("--detailed"), qPrintable(help));
        }
    }

    void iconSizesAreRenderedFromTheDrawing()
    {
        for (int size : {48, 128, 256}) {
            const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/pl.torvalen.Fusora.png").arg(prefix).arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
            // A round badge: transparent corners, an opaque middle.
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        }
    }

    void validatorsAcceptTheDesktopData()
    {
        const QString desktopFile = prefix + "/share/applications/pl.torvalen.Fusora.desktop";
        QString output;
        QCOMPARE(run(tool("desktop-file-validate"), {desktopFile}, &output), 0);
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
        // The whole tree: the metainfo file, and the menu entry and icon it names.
        QCOMPARE(run(tool("appstreamcli"), {"validate-tree", "--no-net", prefix}, &output), 0);

        QFile metainfo(prefix + "/share/metainfo/pl.torvalen.Fusora.metainfo.xml");
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        const QByteArray xml = metainfo.readAll();
        QVERIFY(xml.contains("<release version=\"" FUSORA_VERSION "\" date=\""));
        QVERIFY(!xml.contains('@'));
    }

    void exportedFilesOpenWithFusora()
    {
        QMimeDatabase mime;
        for (const char *name : {"ZZ 315_1234_7.fsd", "ZZ 315_1234_7.FSD", "a.b.Fsd"})
            QCOMPARE(mime.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).name(),
                     QStringLiteral("application/x-fusora-welder"));
        for (const char *name : {"ZZ 315_1234_7.txt", "report.fsd.pdf", "fsd"})
            QVERIFY(mime.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).name()
                    != QLatin1String("application/x-fusora-welder"));

        QFile desktopFile(prefix + "/share/applications/pl.torvalen.Fusora.desktop");
        QVERIFY(desktopFile.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString entry = QString::fromUtf8(desktopFile.readAll());
        QVERIFY(entry.contains(QRegularExpression(QStringLiteral("^MimeType=.*application/x-fusora-welder;"),
                                                  QRegularExpression::MultilineOption)));
        // Files reach the program as arguments.
        QVERIFY(entry.contains(QRegularExpression(QStringLiteral("^Exec=fusora %[FU]$"),
                                                  QRegularExpression::MultilineOption)));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
