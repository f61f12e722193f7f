// The floor of reading welder files: read each file's bytes into one
// reused buffer and split them into lines and fields (TAB, and RS between a
// weld's sections), counting the fields, nothing else. Plain C++ without
// Qt, so that its process starts as cheaply as a process can: a fresh
// process per run, as the command line's runs are.
//   bench_cliFloor FILE...

#include <cstdio>
#include <cstring>
#include <vector>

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

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], "--run") == 0)
        return run(argv[2], argv + 3);
    std::vector<char> buffer;
    long long lines = 0;
    long long fields = 0;
    for (int i = 1; i < argc; ++i) {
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
            for (const char *c = p; c < lineEnd; ++c)
                fields += (*c == '\t') | (*c == '\x1e');
            p = lineEnd + 1;
        }
    }
    std::printf("%lld lines, %lld fields\n", lines, fields);
    return 0;
}
