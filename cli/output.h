#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <memory>

// Where a command's result goes: standard output, or a file that is written
// whole or not at all (a temporary file renamed into place when it is
// complete, so that a reader never sees half a file).
namespace Cli {

class Output
{
public:
    // An empty path or "-" is standard output.
    explicit Output(const QString &path);
    ~Output();

    bool isStandardOutput() const { return !file; }
    const QString &path() const { return target; }

    // Opens the file; false, with a message, when it cannot be written.
    bool open();
    // Bytes to write; written once enough are gathered.
    QByteArray &buffer() { return pending; }
    // Writes the gathered bytes when there are many; false once the output
    // is gone (standard output closed, the disk full).
    bool flushIfFull();
    // Writes the rest and puts the file in place; false, with a message for a
    // file, when it is not whole. Standard output closed early is no failure
    // of the file's making but leaves the result unwritten (false).
    bool finish();

private:
    bool write();
    void cannotWrite() const;

    QString target;
    std::unique_ptr<QSaveFile> file;
    QByteArray pending;
    bool failed = false;
};

} // namespace Cli
