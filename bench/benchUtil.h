#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include <malloc.h>
#include <time.h>

namespace Bench {

// A line of /proc/self/status in kB, e.g. "VmRSS" or "VmHWM".
inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Bytes the heap has handed out and not taken back.
inline qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks) + qint64(mallinfo2().hblkhd);
}

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// CPU time of the whole process, every thread.
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Sets the peak resident size (VmHWM) back to the present one.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The best CPU time in milliseconds of `runs` runs (CPU time, so that other
// work on the machine does not blur the figure).
inline double bestCpuMs(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuMs();
        work();
        best = std::min(best, threadCpuMs() - start);
    }
    return best;
}

// The best wall time in milliseconds of `runs` runs.
inline double bestMs(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The figures of runs of one kind, each in a fresh process.
struct Series {
    QVector<double> values;
    double min() const { return values.isEmpty() ? 0 : *std::min_element(values.cbegin(), values.cend()); }
    double median() const
    {
        if (values.isEmpty())
            return 0;
        QVector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const int n = sorted.size();
        return n % 2 ? sorted.at(n / 2) : (sorted.at(n / 2 - 1) + sorted.at(n / 2)) / 2;
    }
};

// This program run again as a fresh child with `arguments`; the numbers it
// prints on its standard output, empty when it failed (its error output
// then goes to ours).
inline QVector<double> runSelf(const QStringList &arguments,
                               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess child;
    child.setProcessEnvironment(environment);
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE")) // the child's notes
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(900000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (exit %d):\n%s\n", qPrintable(arguments.join(u' ')), child.exitCode(),
                     child.readAllStandardError().constData());
        return {};
    }
    QVector<double> values;
    for (const QByteArray &value : child.readAllStandardOutput().simplified().split(' '))
        values.append(value.toDouble());
    return values;
}

// "min / median" of a series, and of the ratio of two series.
inline QByteArray minMedian(const Series &s)
{
    return QByteArray::number(s.min(), 'f', 0) + " / " + QByteArray::number(s.median(), 'f', 0);
}
inline QByteArray ratio(const Series &a, const Series &b)
{
    return QByteArray::number(a.min() / b.min(), 'f', 2) + " / " + QByteArray::number(a.median() / b.median(), 'f', 2);
}

// The least work of reading a text file: its lines (LF) and their fields
// (TAB, RS) counted on the bytes. Returns the number of fields.
inline qint64 splitFields(const QByteArray &bytes)
{
    qint64 fields = 0;
    const char *data = bytes.constData();
    const int size = bytes.size();
    for (int pos = 0; pos < size;) {
        const void *lf = std::memchr(data + pos, '\n', size_t(size - pos));
        const int end = lf ? int(static_cast<const char *>(lf) - data) : size;
        int count = 1;
        for (int i = pos; i < end; ++i)
            count += data[i] == '\t' || data[i] == 0x1e;
        fields += count;
        pos = end + 1;
    }
    return fields;
}

} // namespace Bench
