// fusora-sim: plays a welding machine on a pseudo-terminal, so that
// "Read from machine" can be tried, tested and measured without a machine,
// and a machine's dump can be replayed to reproduce a problem.

#include "welderSimulator.h"
#include "commandLine.h"
#include "welderTextGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>
#include <QVector>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <limits>
#include <poll.h>
#include <unistd.h>

using WelderTextGenerator::readWholeNumber;

namespace {

// Only the signal handler sets this. Every wait loop and the send loop check it, and finish()
// turns it into exit status 130.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int)
{
    stopRequested = 1;
}

// Messages go to standard error, so standard output carries only the two port lines that main
// prints.
void say(const QString &line)
{
    std::fprintf(stderr, "fusora-sim: %s\n", line.toLocal8Bit().constData());
}

int fail(const QString &message)
{
    say(message);
    return 1;
}

// Monotonic seconds as a double. Pacing and delays are measured from it, so changes to the wall
// clock do not move them.
double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Sleeps until the monotonic clock reads `when` (seconds); false when stopped.
bool sleepUntil(double when)
{
    // Splits the absolute time into whole seconds and nanoseconds. For example, 12.25 becomes 12 s
    // and 250000000 ns.
    timespec t{};
    t.tv_sec = time_t(when);
    t.tv_nsec = long((when - double(t.tv_sec)) * 1e9);
    while (!stopRequested) {
        // The deadline is absolute, so retrying after a signal interrupts the sleep does not
        // stretch the total wait. Any error other than EINTR ends the wait with false.
        const int rc = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
        if (rc == 0)
            return true;
        if (rc != EINTR)
            return false;
    }
    return false;
}

// Waits for a line (or the end) on standard input; false when stopped.
bool waitForEnter()
{
    char line[256];
    while (!stopRequested) {
        // End of file or a read error other than EINTR also counts as Enter, so a closed standard
        // input does not block forever. After EINTR the error flag is cleared so the next fgets
        // tries again.
        if (std::fgets(line, sizeof line, stdin))
            return true;
        if (std::feof(stdin))
            return true;
        if (errno != EINTR)
            return true;
        std::clearerr(stdin);
    }
    return false;
}

// Waits until the reader's side is opened; false when stopped.
bool waitForReader(const WelderSimulator::PseudoTerminal &pty)
{
    while (!stopRequested) {
        if (pty.isReaderAttached())
            return true;
        ::poll(nullptr, 0, 20);
    }
    return false;
}

// Waits until the reader has had the port open and closed it again.
bool waitForReaderToClose(const WelderSimulator::PseudoTerminal &pty, bool readerSeen)
{
    // If the caller passes readerSeen as true and the reader has already gone, the first pass
    // returns true at once. This covers a reader that closed the port during the send.
    while (!stopRequested) {
        const bool attached = pty.isReaderAttached();
        if (attached)
            readerSeen = true;
        else if (readerSeen)
            return true;
        ::poll(nullptr, 0, 20);
    }
    return false;
}

// main maps these to exit results: All continues to the hold, Stopped gives 130, ReaderClosed
// gives 2, Failed gives 1.
enum class Sent { All, Stopped, ReaderClosed, Failed };

// Writes `size` bytes, `chunk` bytes per write; at `bytesPerSecond` > 0 each
// chunk goes out when its last byte would have crossed the line.
// `readerSeen` tells (and is told) whether a reader has had the port open.
Sent send(const WelderSimulator::PseudoTerminal &pty, const char *data, qint64 size, qint64 chunk,
          double bytesPerSecond, qint64 &sent, bool &readerSeen)
{
    // The chunk that ends at byte `end` is released at start + end / bytesPerSecond. At 5760
    // bytes/s with 64-byte chunks, the first goes out at about 11.1 ms and the second at 22.2 ms.
    // Because every deadline counts from start, slow writes do not add up to drift.
    const double start = now();
    sent = 0;
    while (sent < size) {
        const qint64 end = std::min(size, sent + chunk);
        if (bytesPerSecond > 0 && !sleepUntil(start + double(end) / bytesPerSecond))
            return Sent::Stopped;
        // Once a reader has been seen, a later missing reader means it closed the port, not that
        // it has yet to open it.
        if (!readerSeen)
            readerSeen = pty.isReaderAttached();
        while (sent < end) {
            if (stopRequested)
                return Sent::Stopped;
            const qint64 written = pty.writeSome(data + sent, end - sent);
            if (written < 0)
                return Sent::Failed;
            sent += written;
            // Only a zero-byte write falls through to the wait below. A positive result loops to
            // write the rest of the chunk.
            if (written > 0)
                continue;
            // The reader falls behind (or is not there yet): wait for room,
            // and notice a reader that closed the port.
            pollfd p{pty.fd(), POLLOUT, 0};
            ::poll(&p, 1, 50);
            // While no reader has ever been seen, zero-byte writes just keep waiting, so the send
            // stalls until a program opens the port or a signal arrives.
            if (pty.isReaderAttached())
                readerSeen = true;
            else if (readerSeen)
                return Sent::ReaderClosed;
        }
    }
    return Sent::All;
}

} // namespace

// Parses the options, builds the byte stream, opens the pseudo-terminal, waits, sends, holds the
// port and closes it. The exit status is 0 when everything went out, 1 on a bad option or a failed
// write, 2 when the reader closed the port early, and 130 when stopped by SIGINT or SIGTERM.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fusora-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a welding machine on a pseudo-terminal. It prints the port's path, waits (by default until a "
        "program opens the port), sends a welder text as Windows-1250 bytes ended by the byte 0x04, at the "
        "pace of a 57600-baud line or as fast as the port takes it, and keeps the port open until the "
        "reader closes it. Without --file it sends a text made by the welder text generator."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("file"), QStringLiteral("Send the welder text of FILE; give it several times for "
                                                "several transfers back to back."),
         QStringLiteral("FILE")},
        {QStringLiteral("encoding"), QStringLiteral("Bytes of the files: utf8 (default) or cp1250. A cp1250 "
                                                    "file (a machine's dump) is sent byte for byte, with 0x04 "
                                                    "added unless it ends with one."),
         QStringLiteral("utf8|cp1250"), QStringLiteral("utf8")},
        {QStringLiteral("type"), QStringLiteral("Generated text: welder type BZW, ZEVe, ZEVp or ZEVx. Default BZW."),
         QStringLiteral("TYPE"), QStringLiteral("BZW")},
        {QStringLiteral("welds"), QStringLiteral("Generated text: number of welds. Default 10."), QStringLiteral("N")},
        {QStringLiteral("samples"), QStringLiteral("Generated text: samples per weld. Default 20."),
         QStringLiteral("N")},
        {QStringLiteral("seed"), QStringLiteral("Generated text: seed of the invented data. Default 1."),
         QStringLiteral("K")},
        {QStringLiteral("first"), QStringLiteral("Generated text: number of the first weld. Default 1."),
         QStringLiteral("N")},
        {QStringLiteral("triples"), QStringLiteral("Generated text: three values per sample.")},
        {QStringLiteral("machine-type"), QStringLiteral("Generated text: machine type, e.g. \"ZZ 315\"."),
         QStringLiteral("T")},
        {QStringLiteral("machine-nr"), QStringLiteral("Generated text: machine number."), QStringLiteral("N")},
        {QStringLiteral("config-nr"), QStringLiteral("Generated text: configuration number."), QStringLiteral("N")},
        {QStringLiteral("count"), QStringLiteral("Send the transfer(s) N times back to back. Default 1."),
         QStringLiteral("N")},
        {QStringLiteral("scramble"), QStringLiteral("Send the scrambled form, marked by a leading \"s\".")},
        {QStringLiteral("ascii"), QStringLiteral("Replace letters outside ASCII by their base letters (a "
                                                 "scrambled transfer cannot carry most of them).")},
        {QStringLiteral("fast"), QStringLiteral("Send as fast as the port takes the bytes.")},
        {QStringLiteral("baud"), QStringLiteral("Line pace in baud, 10 bits per byte. Default 57600."),
         QStringLiteral("B")},
        {QStringLiteral("chunk"), QStringLiteral("Bytes per write. Default 64 at line pace, 65536 with --fast."),
         QStringLiteral("N")},
        {QStringLiteral("cut"), QStringLiteral("Send only the first N bytes, then close the port: the link "
                                               "drops in mid-transfer."),
         QStringLiteral("N")},
        {QStringLiteral("wait-reader"), QStringLiteral("Before sending, wait until a program opens the port "
                                                       "(the default when no other wait is given).")},
        {QStringLiteral("wait-key"), QStringLiteral("Before sending, wait for Enter (like pressing the "
                                                    "machine's print key).")},
        {QStringLiteral("delay"), QStringLiteral("Before sending, wait MS milliseconds (after the other "
                                                 "waits). --delay 0 sends at once."),
         QStringLiteral("MS")},
        {QStringLiteral("hold"), QStringLiteral("After the last byte keep the port open until the reader "
                                                "closes it (reader, the default), until Enter is pressed "
                                                "(enter), or for MS milliseconds; then close it. With --cut "
                                                "the default is 1000."),
         QStringLiteral("reader|enter|MS")},
        {QStringLiteral("link"), QStringLiteral("Also make PATH a symbolic link to the port (a name that "
                                                "stays the same from run to run)."),
         QStringLiteral("PATH")},
    });
    // process() handles --help and rejects unknown options by itself. Only stray positional
    // arguments are left to check here.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\" (see --help)")
                        .arg(parser.positionalArguments().constFirst()));

    QString error;
    const qint64 intMax = std::numeric_limits<int>::max();
    // chunk, cut and delay start at -1, which later code reads as "not given" through its < 0 and
    // >= 0 checks.
    qint64 count = 1, baud = 57600, chunk = -1, cut = -1, delay = -1;
    if (!readWholeNumber(parser, QStringLiteral("count"), 1, 1000000, count, error)
        || !readWholeNumber(parser, QStringLiteral("baud"), 10, 100000000, baud, error)
        || !readWholeNumber(parser, QStringLiteral("chunk"), 1, intMax, chunk, error)
        || !readWholeNumber(parser, QStringLiteral("cut"), 0, std::numeric_limits<qint64>::max(), cut, error)
        || !readWholeNumber(parser, QStringLiteral("delay"), 0, intMax, delay, error))
        return fail(error);
    const bool fast = parser.isSet(QStringLiteral("fast"));
    // Small writes at line pace let the per-chunk deadlines follow the baud rate closely. --fast
    // uses large writes because no pacing applies.
    if (chunk < 0)
        chunk = fast ? 65536 : 64;

    // With --cut and no --hold, the port stays open 1000 ms after the partial send and then
    // closes, which plays a link that drops.
    QString hold = parser.isSet(QStringLiteral("hold")) ? parser.value(QStringLiteral("hold"))
                                                        : (cut >= 0 ? QStringLiteral("1000") : QStringLiteral("reader"));
    qint64 holdMs = -1;
    // Any value other than reader or enter must be a non-negative integer. A value of 0 closes the
    // port at once, because the hold branch only sleeps when holdMs > 0.
    if (hold != QLatin1String("reader") && hold != QLatin1String("enter")) {
        bool ok = false;
        holdMs = hold.toLongLong(&ok);
        if (!ok || holdMs < 0)
            return fail(QStringLiteral("invalid value for --hold: \"%1\" (expected reader, enter or "
                                       "milliseconds)").arg(hold));
    }

    // The transfers.
    const bool scrambled = parser.isSet(QStringLiteral("scramble"));
    const bool ascii = parser.isSet(QStringLiteral("ascii"));
    QTextCodec *cp1250 = QTextCodec::codecForName("Windows-1250");
    const QString encoding = parser.value(QStringLiteral("encoding")).toLower();
    if (encoding != QLatin1String("utf8") && encoding != QLatin1String("cp1250"))
        return fail(QStringLiteral("unknown encoding \"%1\" (expected utf8 or cp1250)").arg(encoding));

    QVector<QByteArray> transfers;
    int unencodable = 0;
    // Each text is folded to ASCII first when --ascii is given, then turned into transfer bytes,
    // scrambled or not. The characters it reports as lost are summed for the warning below.
    const auto addText = [&](const QString &text) {
        int lost = 0;
        transfers.append(WelderSimulator::transferBytes(ascii ? WelderSimulator::toAscii(text) : text, scrambled,
                                                        &lost));
        unencodable += lost;
    };
    const QStringList files = parser.values(QStringLiteral("file"));
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        QByteArray bytes = file.readAll();
        // A plain cp1250 file is replayed as a raw machine dump, unchanged apart from an appended
        // 0x04 when it lacks one.
        if (encoding == QLatin1String("cp1250") && !scrambled && !ascii) {
            if (!bytes.endsWith(WelderSimulator::EndOfTransmission))
                bytes.append(WelderSimulator::EndOfTransmission);
            transfers.append(bytes);
            continue;
        }
        // In every other case a trailing 0x04 is dropped before decoding, so it does not become
        // part of the text handed to transferBytes.
        if (bytes.endsWith(WelderSimulator::EndOfTransmission))
            bytes.chop(1);
        addText(encoding == QLatin1String("cp1250") ? cp1250->toUnicode(bytes) : QString::fromUtf8(bytes));
    }
    if (files.isEmpty()) {
        WelderTextGenerator::Options o;
        o.welderType = parser.value(QStringLiteral("type"));
        // Starts from the generator's defaults, so an option that is not given keeps the Options
        // value.
        qint64 welds = o.welds, samples = o.samples, seed = o.seed, first = o.firstWeldNr;
        if (!readWholeNumber(parser, QStringLiteral("welds"), 0, 10000000, welds, error)
            || !readWholeNumber(parser, QStringLiteral("samples"), 0, 1000000, samples, error)
            || !readWholeNumber(parser, QStringLiteral("seed"), 0, std::numeric_limits<quint32>::max(), seed, error)
            || !readWholeNumber(parser, QStringLiteral("first"), 0, intMax - welds, first, error))
            return fail(error);
        o.welds = int(welds);
        o.samples = int(samples);
        o.seed = quint32(seed);
        o.firstWeldNr = int(first);
        o.triples = parser.isSet(QStringLiteral("triples"));
        o.machineType = parser.value(QStringLiteral("machine-type"));
        o.machineNr = parser.value(QStringLiteral("machine-nr"));
        o.configNr = parser.value(QStringLiteral("config-nr"));
        addText(WelderTextGenerator::generate(o));
    }
    if (unencodable > 0)
        say(QStringLiteral("warning: %1 characters have no Windows-1250 byte and go out as \"?\"%2")
                .arg(unencodable)
                .arg(scrambled && !ascii ? QStringLiteral(" (try --ascii)") : QString()));

    // The whole list repeats count times. Two files with --count 3 send A B A B A B.
    QByteArray stream;
    for (qint64 i = 0; i < count; ++i) {
        for (const QByteArray &transfer : transfers)
            stream.append(transfer);
    }
    // The cut must be strictly smaller, because a cut equal to the size would send everything and
    // drop nothing. An empty stream rejects any cut.
    if (cut >= stream.size())
        return fail(QStringLiteral("--cut must be below the size of what is sent (%1 bytes)").arg(stream.size()));
    const qint64 size = cut >= 0 ? cut : stream.size();

    // The port.
    struct sigaction action {};
    // The struct is value-initialized, so sa_flags is 0 and SA_RESTART is not set. Sleeps, fgets
    // and poll are therefore interrupted by Ctrl-C, and the loops see the flag.
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // With SIGPIPE ignored, writing to a closed port returns an error to send() instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    WelderSimulator::PseudoTerminal pty;
    if (!pty.open(&error))
        return fail(error);
    QString port = pty.path();
    const QString link = parser.value(QStringLiteral("link"));
    if (!link.isEmpty()) {
        // QFile::link does not overwrite an existing entry, so any old file or link at PATH is
        // removed first.
        QFile::remove(link);
        if (!QFile::link(pty.path(), link))
            return fail(QStringLiteral("cannot make the link %1").arg(link));
        port = link;
    }
    std::printf("Port: %s\n", port.toLocal8Bit().constData());
    // Printed in shell export form, so a test script can evaluate it to point the reader at this
    // port.
    std::printf("export FUSORA_EXTRA_SERIAL_PORTS=%s\n", port.toLocal8Bit().constData());
    std::fflush(stdout);

    int result = 0;
    // Every exit after the port is open goes through here, so the port is closed and the link
    // removed each time. A signal stop overrides result with 130.
    const auto finish = [&]() {
        pty.close();
        if (!link.isEmpty())
            QFile::remove(link);
        return stopRequested ? 130 : result;
    };

    const bool waitKey = parser.isSet(QStringLiteral("wait-key"));
    // Waiting for a reader is the default only when neither --wait-key nor --delay is given.
    // --delay 0 therefore skips all waiting and sends at once.
    const bool waitReader = parser.isSet(QStringLiteral("wait-reader")) || (!waitKey && delay < 0);
    bool readerSeen = false;
    if (waitReader) {
        say(QStringLiteral("waiting for a program to open %1").arg(port));
        if (!waitForReader(pty))
            return finish();
        // The reader was attached when the wait ended. send() and the hold rely on this so that a
        // later close is noticed.
        readerSeen = true;
    }
    if (waitKey) {
        say(QStringLiteral("press Enter to send"));
        if (!waitForEnter())
            return finish();
    }
    // Runs after the reader and Enter waits. A delay of 0 skips the sleep.
    if (delay > 0 && !sleepUntil(now() + double(delay) / 1000.0))
        return finish();

    // Each byte takes 10 bits on the line (start, 8 data, stop), so 57600 baud gives 5760 bytes/s.
    // A rate of 0 turns off pacing in send().
    const double rate = fast ? 0.0 : double(baud) / 10.0;
    say(QStringLiteral("sending %1 bytes (%2 transfer(s)%3) %4")
            .arg(size)
            .arg(transfers.size() * count)
            .arg(cut >= 0 ? QStringLiteral(", cut after %1 of %2 bytes").arg(cut).arg(stream.size()) : QString())
            .arg(fast ? QStringLiteral("as fast as the port takes them")
                      : QStringLiteral("at %1 baud (%2 s)").arg(baud).arg(double(size) / rate, 0, 'f', 1)));
    const double started = now();
    qint64 sent = 0;
    // Catches a reader that opened the port during --wait-key or --delay when the reader wait was
    // skipped.
    readerSeen = readerSeen || pty.isReaderAttached();
    switch (send(pty, stream.constData(), size, chunk, rate, sent, readerSeen)) {
    case Sent::All:
        say(QStringLiteral("sent %1 bytes in %2 s").arg(sent).arg(now() - started, 0, 'f', 3));
        break;
    case Sent::Stopped:
        return finish();
    case Sent::ReaderClosed:
        // Exit status 2 separates an early close by the reader from a write failure (status 1).
        say(QStringLiteral("the reader closed the port after %1 of %2 bytes").arg(sent).arg(size));
        result = 2;
        return finish();
    case Sent::Failed:
        say(QStringLiteral("writing failed after %1 bytes: %2").arg(sent).arg(QString::fromLocal8Bit(strerror(errno))));
        result = 1;
        return finish();
    }

    // The hold runs only after a complete send. Its result is not checked, because a signal still
    // reaches finish() and gives 130.
    if (hold == QLatin1String("reader")) {
        say(QStringLiteral("waiting for the reader to close the port"));
        // Passing true covers a reader that opened the port and already closed it before this wait
        // started.
        waitForReaderToClose(pty, readerSeen || pty.isReaderAttached());
    } else if (hold == QLatin1String("enter")) {
        say(QStringLiteral("press Enter to close the port"));
        waitForEnter();
    } else if (holdMs > 0) {
        sleepUntil(now() + double(holdMs) / 1000.0);
    }
    // With --cut, the stream ended early on purpose, so the close that follows stands for the
    // dropped link.
    if (cut >= 0)
        say(QStringLiteral("closing the port in mid-transfer"));
    return finish();
}
