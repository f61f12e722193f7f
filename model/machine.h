#pragma once

#include "device/welderBytes.h"

#include <QMutex>
#include <QSharedPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include <mutex>
#include <string>
#include <string_view>

namespace WeldCheck {
class MachineCheck;
class Setup;
} // namespace WeldCheck

// The file a machine's text was read from or written to, as it was then
// (size, modification time in ms since the epoch, and the file system's
// number of the file where it has one: a save renames a new file into
// place, so another process's save within the same millisecond and to the
// same size still changes the stamp).
struct MachineSource {
    QString path;
    qint64 size = -1;
    qint64 modified = -1;
    qint64 fileId = -1;
    bool operator==(const MachineSource &other) const
    {
        return !path.isEmpty() && path == other.path && size == other.size && modified == other.modified
                && fileId == other.fileId;
    }
};

// One stored machine: its welder text, held once as the bytes of its file
// (UTF-8, a line in Windows-1250 kept as it came), and an index of where
// its weld lines lie in them. The welder and weld maps that pages, reports
// and the command line read are built from the bytes when they are asked
// for, so a large store costs little more than its files. A Machine never
// changes after it is made; it is shared between threads and models as a
// MachinePtr.
class Machine
{
public:
    using Source = MachineSource;

    // `text` is a welder text that passed validation (header and weld lines
    // as the store keeps them).
    explicit Machine(const WelderBytes::Text &text, const Source &source = Source());
    explicit Machine(const QString &text, const Source &source = Source());

    const Source &source() const { return m_source; }

    // The text (decoded each time) and its bytes.
    QString text() const { return m_text.toString(); }
    const WelderBytes::Text &bytes() const { return m_text; }
    // machineType_machineNr_configNr, as the welder map's values give it.
    const QString &name() const { return m_name; }
    QString headerValue(const QString &key) const { return m_header.value(key).toString(); }
    // The header keys, "Header" and the settings maps of the welder map.
    const QVariantMap &headerMap() const { return m_header; }
    const QString &welderType() const { return m_welderType; }

    // The welds: the lines of the text that the welder map lists, in text order.
    int weldCount() const { return m_welds.size(); }
    QString weldLine(int weld) const;
    QVariantMap weldMap(int weld) const;
    // The position of a weld map key among a weld's fields, -1 when the
    // machine's layout has no such key.
    int fieldIndex(const QString &key) const;
    // Fields of a weld (positions as fieldIndex gives them), simplified as
    // the weld map holds them; a field the line lacks is a null string.
    QVector<QString> weldFields(int weld, const QVector<int> &fields) const;
    // A weld's first section as UTF-8, trimmed as the weld map reads its
    // fields from it (split at TAB): a view of the machine's bytes, or for a
    // line in Windows-1250 its text re-encoded into `scratch`.
    std::string_view weldSection(int weld, std::string &scratch) const;
    // Both sections of a weld as UTF-8: the first as weldSection gives it,
    // the second (its samples) from after the first RS to the line's end
    // (trimmed; a reader of it stops at a further RS, which ends it); views
    // of the machine's bytes or of `scratch`.
    void weldSections(int weld, std::string_view &first, std::string_view &second, std::string &scratch) const;
    // Only the given keys of a weld map (keys of the weld layout; TWR
    // excepted).
    QVariantMap weldValues(int weld, const QStringList &keys) const;
    // The weld maps of the given welds, in that order.
    QVariantList weldMaps(const QVector<int> &welds) const;

    // The welder map without "Welds" and "file": the header keys, "Header",
    // the settings maps and the filter lists; what the welder page needs of
    // its machine.
    QVariantMap pageMap() const;
    // The whole welder map, exactly as the text parses into it.
    QVariantMap welderMap() const;

    // The home list's summary: welds whose result code is no correct
    // verdict, and "date time" of the latest weld (empty without a readable
    // date). Worked out on the first ask, from any thread; a loader asks
    // on its own thread so that the list does not wait for it.
    int errorCount() const { return summary().errorCount; }
    const QString &lastWeldText() const { return summary().lastWeld; }
    // The earliest and the latest weld's date and time as yyyyMMddhhmm
    // (WeldFilter::dateKey), -1 without a readable date.
    qint64 firstWeldKey() const { return summary().firstKey; }
    qint64 lastWeldKey() const { return summary().lastKey; }

    // Whether the machine's samples come in triples, and its header's time
    // multiplier (0 when it is no number).
    bool usesTriples() const;
    int timeMultip() const;

    // The weld check of every weld (model/machineCheck.h) under a setup:
    // worked out on the first ask for that setup, from any thread (a loader
    // asks on its own thread), and kept until a setup of other profiles or
    // choices is asked for. Null for a null setup.
    QSharedPointer<const WeldCheck::MachineCheck> check(const QSharedPointer<const WeldCheck::Setup> &setup) const;
    // Whether the check under that setup is worked out already.
    bool hasCheck(const QSharedPointer<const WeldCheck::Setup> &setup) const;

private:
    struct Span {
        int start;  // of the weld line in the bytes
        int length; // of the whole line, in bytes
    };

    struct Summary {
        int errorCount = 0;
        QString lastWeld;
        qint64 firstKey = -1;
        qint64 lastKey = -1;
    };

    // A weld's first section, trimmed as the weld map's fields are read.
    WelderBytes::Line section(int weld) const;
    const Summary &summary() const;

    WelderBytes::Text m_text;
    Source m_source;
    QString m_name;
    QString m_welderType;
    int m_typeIndex = -1;
    QVariantMap m_header;
    QVector<Span> m_welds;
    mutable std::once_flag m_summarized;
    mutable Summary m_summary;
    mutable QMutex m_checking;
    mutable QSharedPointer<const WeldCheck::MachineCheck> m_check;
};

using MachinePtr = QSharedPointer<const Machine>;

Q_DECLARE_METATYPE(MachinePtr)
