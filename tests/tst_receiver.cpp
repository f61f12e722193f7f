// The receive unit on its own: Windows-1250 decoding and taking a device's
// bytes up to the end byte, fed in pieces of every size; and the progress
// a transfer shows while it arrives.

#include "device/receiver.h"
#include "device/transferProgress.h"
#include "store/welderFile.h"

#include <QtTest>

namespace {

// A sequential device the test fills piece by piece, as a port fills while
// bytes arrive.
class Line : public QIODevice
{
public:
    Line() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return pending.size() + QIODevice::bytesAvailable(); }
    void feed(const QByteArray &bytes) { pending.append(bytes); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(pending.size()));
        // Qt also asks for 0 bytes, with no buffer at all.
        if (n <= 0)
            return 0;
        memcpy(data, pending.constData(), size_t(n));
        pending.remove(0, int(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray pending;
};

} // namespace

class TestReceiver : public QObject
{
    Q_OBJECT

private slots:
    void windows1250()
    {
        QString text;
        const QByteArray bytes("\xA3\xB3\xA5\xB9\x8C\x9C\x8F\x9F\xAF\xBF\xB0\x80 aZ\t\x1E\n");
        DeviceReceiver::appendWindows1250(text, bytes.constData(), bytes.size());
        QCOMPARE(text, QStringLiteral("ŁłĄąŚśŹźŻż°€ aZ\t\u001E\n"));
    }

    // The end byte ends a transfer and the bytes after it stay in the device.
    void stopsAtEndByte()
    {
        Line line;
        line.feed(QByteArray("first\x04second\x04th"));
        QString text;
        QVERIFY(DeviceReceiver::readUntilEnd(line, text));
        QCOMPARE(text, QStringLiteral("first"));
        QCOMPARE(line.bytesAvailable(), qint64(9));

        text.clear();
        QVERIFY(DeviceReceiver::readUntilEnd(line, text));
        QCOMPARE(text, QStringLiteral("second"));

        text.clear();
        QVERIFY(!DeviceReceiver::readUntilEnd(line, text));
        QCOMPARE(text, QStringLiteral("th"));
        QCOMPARE(line.bytesAvailable(), qint64(0));
        QVERIFY(!DeviceReceiver::readUntilEnd(line, text));
        QCOMPARE(text, QStringLiteral("th"));
    }

    // However the bytes are cut into pieces, the transfers come out the same.
    void piecesOfAnySize_data()
    {
        QTest::addColumn<int>("piece");
        for (int piece : {1, 2, 3, 7, 64, 1000, 100000})
            QTest::addRow("%d", piece) << piece;
    }

    void piecesOfAnySize()
    {
        QFETCH(int, piece);
        QByteArray stream;
        QStringList expected;
        for (int i = 0; i < 3; ++i) {
            QByteArray transfer;
            for (int j = 0; j < 700 * (i + 1); ++j)
                transfer.append(char(0x20 + (j * 7 + i) % 0xE0)); // every byte but the control codes
            stream.append(transfer).append(DeviceReceiver::EndOfTransmission);
            QString text;
            DeviceReceiver::appendWindows1250(text, transfer.constData(), transfer.size());
            expected.append(text);
        }

        Line line;
        QStringList received;
        QString text;
        for (int at = 0; at < stream.size(); at += piece) {
            line.feed(stream.mid(at, piece));
            // One readyRead: completes at most one transfer.
            if (DeviceReceiver::readUntilEnd(line, text)) {
                received.append(text);
                text.clear();
            }
        }
        while (DeviceReceiver::readUntilEnd(line, text)) {
            received.append(text);
            text.clear();
        }
        QCOMPARE(received, expected);
        QVERIFY(text.isEmpty());
    }

    // Bytes and completed weld lines, whatever the pieces, plain or
    // scrambled (whose line ends are another character).
    void progressCountsBytesAndWelds_data()
    {
        QTest::addColumn<bool>("scrambled");
        QTest::addColumn<int>("piece");
        for (int piece : {1, 7, 500}) {
            QTest::addRow("plain, pieces of %d", piece) << false << piece;
            QTest::addRow("scrambled, pieces of %d", piece) << true << piece;
        }
    }

    void progressCountsBytesAndWelds()
    {
        QFETCH(bool, scrambled);
        QFETCH(int, piece);
        const QString plain = QStringLiteral("BZW\tZZ 315\t1234\t7\r\n1\tweld one\r\n2\tweld two\r\n3\tlast, no line end");
        const QString text = scrambled ? QChar(WelderFile::ScrambledMarker) + WelderFile::encrypt(plain) : plain;
        qint64 now = 0;
        TransferProgress progress;
        progress.setClock([&now] { return now; });
        QSignalSpy shown(&progress, &TransferProgress::changed);
        QString received;
        for (int at = 0; at < text.size(); at += piece) {
            const int known = received.size();
            received += text.mid(at, piece);
            now += TransferProgress::RefreshInterval; // each piece is due
            progress.received(received, known);
            QCOMPARE(progress.bytes(), qint64(received.size()));
            const QString sofar = scrambled ? WelderFile::decrypt(received.mid(1)) : received;
            QCOMPARE(progress.welds(), qMax(0, int(sofar.count(u'\n')) - 1));
        }
        QCOMPARE(progress.welds(), 2);
        progress.finish(3);
        QCOMPARE(progress.welds(), 3);
        QCOMPARE(shown.count(), (text.size() + piece - 1) / piece + 1);

        // The next transfer counts from nothing.
        progress.received(QStringLiteral("BZW"), 0);
        QCOMPARE(progress.bytes(), qint64(3));
        QCOMPARE(progress.welds(), 0);
    }

    // At most one refresh per interval; what came in between is shown at
    // the interval's end, and the end of the transfer at once.
    void progressRefreshesAFewTimesASecond()
    {
        qint64 now = 1000;
        TransferProgress progress;
        progress.setClock([&now] { return now; });
        QSignalSpy shown(&progress, &TransferProgress::changed);

        progress.received(QStringLiteral("header\n"), 0); // the first bytes: at once
        QCOMPARE(shown.count(), 1);
        QCOMPARE(progress.bytes(), qint64(7));
        now += 10;
        progress.received(QStringLiteral("header\n1\tweld\n"), 7);
        now += 10;
        progress.received(QStringLiteral("header\n1\tweld\n2\tweld\n"), 14);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(progress.bytes(), qint64(7)); // not yet
        // The refresh at the end of the interval shows the last figures.
        now += TransferProgress::RefreshInterval;
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 2, 10000);
        QCOMPARE(progress.bytes(), qint64(21));
        QCOMPARE(progress.welds(), 2);

        now += 10;
        progress.received(QStringLiteral("header\n1\tweld\n2\tweld\n3"), 21);
        QCOMPARE(shown.count(), 2);
        progress.finish(3);
        QCOMPARE(shown.count(), 3);
        QCOMPARE(progress.bytes(), qint64(22));
        QCOMPARE(progress.welds(), 3);
        // Nothing is left pending after the end, nor after a cancel.
        now += 10;
        progress.received(QStringLiteral("h"), 0);
        now += 10;
        progress.received(QStringLiteral("he"), 1);
        progress.cancel();
        QTest::qWait(2 * TransferProgress::RefreshInterval);
        QCOMPARE(shown.count(), 4);
    }
};

QTEST_GUILESS_MAIN(TestReceiver)
#include "tst_receiver.moc"
