// The floor of reading welder files: read each file's bytes into one
// reused buffer and split them into lines and fields (TAB, and RS between a
// weld's sections), counting the fields, nothing else. Plain C++ without
// Qt, so that its process starts as cheaply as a process can: a fresh
// process per run, as the command line's runs are.
//   bench_cliFloor FILE...
// The floor of writing a machine's welds as JSON: the same, and every field
// of each line's first section (the weld's values) written to standard
// output as an escaped JSON string, then as many more bytes as it takes to
// write BYTES in all (the keys and punctuation around the values).
//   bench_cliFloor --json BYTES FILE...
// Built a second time as bench_cliFloorQt: the same work in a Qt process
// (a QCoreApplication), to tell what starting Qt costs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef FLOOR_QT
#include <QCoreApplication>
#endif

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int run(const char *report, char *argv[])
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    int status = 0;
    rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return 1;
    const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                       + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    FILE *out = std::fopen(report, "w");
    if (!out)
        return 1;
    std::fprintf(out, "%.3f %ld %d\n", cpu, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    std::fclose(out);
    return 0;
}

// Standard output through a buffer.
class Out
{
public:
    ~Out() { flush(); }
    // Room for `most` bytes.
    char *room(size_t most)
    {
        if (used + most > sizeof buffer)
            flush();
        return buffer + used;
    }
    void commit(const char *end) { used = size_t(end - buffer); }
    void flush()
    {
        for (size_t done = 0; done < used;) {
            const ssize_t n = ::write(1, buffer + done, used - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        written += used;
        used = 0;
    }
    long long total() const { return written + (long long)used; }

private:
    char buffer[64 * 1024];
    size_t used = 0;
    long long written = 0;
};

// A field as a JSON string: a quote or a backslash escaped, a control
// character as \u00XX.
void putField(Out &out, const char *begin, const char *end)
{
    static const char hex[] = "0123456789abcdef";
    char *o = out.room(size_t(end - begin) * 6 + 4);
    *o++ = '"';
    for (const char *c = begin; c < end; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u == '"' || u == '\\') {
            *o++ = '\\';
            *o++ = char(u);
        } else if (u < 0x20) {
            std::memcpy(o, "\\u00", 4);
            o[4] = hex[u >> 4];
            o[5] = hex[u & 15];
            o += 6;
        } else {
            *o++ = char(u);
        }
    }
    *o++ = '"';
    *o++ = ',';
    out.commit(o);
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef FLOOR_QT
    QCoreApplication app(argc, argv);
#else
    if (argc > 3 && std::strcmp(argv[1], "--run") == 0)
        return run(argv[2], argv + 3);
#endif
    long long jsonBytes = -1;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--json") == 0) {
        jsonBytes = std::atoll(argv[2]);
        first = 3;
    }
    Out out;
    std::vector<char> buffer;
    long long lines = 0;
    long long fields = 0;
    for (int i = first; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0)
            return 1;
        buffer.resize(size_t(info.st_size));
        size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        ::close(fd);
        const char *p = buffer.data();
        const char *end = p + got;
        while (p < end) {
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            const char *lineEnd = lf ? lf : end;
            ++lines;
            ++fields;
            bool firstSection = true;
            const char *field = p;
            for (const char *c = p; c < lineEnd; ++c) {
                const bool tab = *c == '\t', rs = *c == '\x1e';
                if (!(tab | rs))
                    continue;
                ++fields;
                if (jsonBytes >= 0 && firstSection)
                    putField(out, field, c);
                firstSection = firstSection && !rs;
                field = c + 1;
            }
            p = lineEnd + 1;
        }
    }
    if (jsonBytes < 0) {
        std::printf("%lld lines, %lld fields\n", lines, fields);
        return 0;
    }
    // The keys and punctuation: the rest of the bytes.
    while (out.total() < jsonBytes) {
        const size_t size = size_t(std::min<long long>(jsonBytes - out.total(), 4096));
        char *spaces = out.room(size);
        std::memset(spaces, ' ', size);
        out.commit(spaces + size);
    }
    return 0;
}
