/*
 * Holds the result codes of two machine families as static tables and derives everything from
 * them. build() turns each table into a code-to-message map translated when it is called, while
 * verdict() searches the same tables directly, so a verdict depends neither on a built catalogue
 * nor on the active language. "BZW" selects the butt table, and verdict() uses the electrofusion
 * table for every other type, known or not. isWeldCorrect() and verdictText() both go through
 * verdict(), so changing a weldCorrect flag changes filters and reports alike.
 */
#include "model/errorCatalogue.h"

#include <QCoreApplication>
#include <QStringList>

namespace ErrorCatalogue {

namespace {

// One result code of a machine family: its message (translated when the
// catalogue is built) and whether the machine still judged the weld correct
// with it.
struct Entry {
    // Compared exactly with the stored code, case and spacing included.
    const char *code;
    // Untranslated source text: QT_TRANSLATE_NOOP only marks it for the translation tools, and
    // table() translates it.
    const char *message;
    // Read only by verdict(). For the correctness sign it is never reached, because verdict()
    // returns Correct before searching.
    bool weldCorrect;
};

// Butt-fusion machines: "0" is the correct weld.
const Entry buttTable[] = {
    {"0", QT_TRANSLATE_NOOP("MainContent", "Weld correct"), true},
    {"1", QT_TRANSLATE_NOOP("MainContent", "Power failure"), false},
    {"2", QT_TRANSLATE_NOOP("MainContent", "Heating-up pressure too high"), false},
    {"3", QT_TRANSLATE_NOOP("MainContent", "Heating-up pressure too low"), false},
    {"4", QT_TRANSLATE_NOOP("MainContent", "Heating-up time exceeded"), false},
    {"5", QT_TRANSLATE_NOOP("MainContent", "Heating plate temperature too high"), false},
    {"6", QT_TRANSLATE_NOOP("MainContent", "Heating plate temperature too low"), false},
    {"7", QT_TRANSLATE_NOOP("MainContent", "Joining time exceeded"), false},
    {"8", QT_TRANSLATE_NOOP("MainContent", "Cooling pressure too high"), false},
    {"9", QT_TRANSLATE_NOOP("MainContent", "Cooling pressure too low"), false},
};

// Electrofusion and pre-insulated machines: "O.K." is the correct weld;
// after 34, 35, 50 and 51 (the power failed or the device got hot only
// while the joint was cooling) the machine judged the joint correct too.
const Entry electrTable[] = {
    {"O.K.", QT_TRANSLATE_NOOP("MainContent", "Weld correct"), true},
    {"0", QT_TRANSLATE_NOOP("MainContent", "Incompatible fitting"), false},
    {"1", QT_TRANSLATE_NOOP("MainContent", "Short circuit"), false},
    {"2", QT_TRANSLATE_NOOP("MainContent", "Circuit break"), false},
    {"3", QT_TRANSLATE_NOOP("MainContent", "No regulation - up"), false},
    {"4", QT_TRANSLATE_NOOP("MainContent", "No regulation - down"), false},
    {"5", QT_TRANSLATE_NOOP("MainContent", "Welding time limit exceeded"), false},
    {"6", QT_TRANSLATE_NOOP("MainContent", "Internal damage, output voltage present"), false},
    {"7", QT_TRANSLATE_NOOP("MainContent", "Voltage converter defective"), false},
    {"8", QT_TRANSLATE_NOOP("MainContent", "Device temperature too high"), false},
    {"9", QT_TRANSLATE_NOOP("MainContent", "Power exceeded"), false},
    {"10", QT_TRANSLATE_NOOP("MainContent", "Ambient temperature too low"), false},
    {"11", QT_TRANSLATE_NOOP("MainContent", "Regulator error"), false},
    {"12", QT_TRANSLATE_NOOP("MainContent", "Ambient temperature too high"), false},
    {"13", QT_TRANSLATE_NOOP("MainContent", "Incompatible coupler manufacturer"), false},
    {"14", QT_TRANSLATE_NOOP("MainContent", "Changing the fitting after the identification process"), false},
    {"15", QT_TRANSLATE_NOOP("MainContent", "Incorrect barcode"), false},
    {"16", QT_TRANSLATE_NOOP("MainContent", "Supply voltage too high"), false},
    {"17", QT_TRANSLATE_NOOP("MainContent", "Time error"), false},
    {"18", QT_TRANSLATE_NOOP("MainContent", "Process aborted by the operator"), false},
    {"19", QT_TRANSLATE_NOOP("MainContent", "Power failure during welding"), false},
    {"34", QT_TRANSLATE_NOOP("MainContent", "Power failure during cooling - weld correct"), true},
    {"35", QT_TRANSLATE_NOOP("MainContent", "Device temperature too high - weld correct"), true},
    {"50", QT_TRANSLATE_NOOP("MainContent", "Power failure during cooling - weld correct"), true},
    {"51", QT_TRANSLATE_NOOP("MainContent", "Device temperature too high - weld correct"), true},
};

// Translates each message at call time, so a catalogue built before a language switch stays in the
// old language until it is built again.
template <size_t N>
QVariantMap table(const Entry (&entries)[N])
{
    QVariantMap map;
    for (const Entry &e : entries)
        map.insert(QString::fromLatin1(e.code), QCoreApplication::translate("MainContent", e.message));
    return map;
}

// A linear search returning a pointer into the static table, which lives as long as the program.
// Null when no code matches, and verdict() turns that into Unknown.
template <size_t N>
const Entry *find(const Entry (&entries)[N], const QString &code)
{
    for (const Entry &e : entries) {
        if (code == QLatin1String(e.code))
            return &e;
    }
    return nullptr;
}

} // namespace

// The electrofusion map is built once and stored under both "ZEVe" and "ZEVp"; errorText() serves
// "ZEVx" by mapping it to "ZEVp".
QVariantMap build()
{
    const QVariantMap electr = table(electrTable);
    QVariantMap map;
    map.insert(QStringLiteral("BZW"), table(buttTable));
    map.insert(QStringLiteral("ZEVe"), electr);
    map.insert(QStringLiteral("ZEVp"), electr);
    return map;
}

// An unknown type or code gives an empty map or an invalid QVariant, whose toString() is empty, so
// neither lookup needs a check first.
QString errorText(const QVariantMap &errorMap, const QString &errorNr, const QString &welderType)
{
    const QString type = welderType == QLatin1String("ZEVx") ? QStringLiteral("ZEVp") : welderType;
    return errorMap.value(type).toMap().value(errorNr).toString();
}

// Any type other than "BZW", including an empty or unknown one, gets "O.K.".
QString correctSign(const QString &welderType)
{
    return welderType == QLatin1String("BZW") ? QStringLiteral("0") : QStringLiteral("O.K.");
}

// Example: "35" with "ZEVe" is not "O.K." and is found with weldCorrect true, so CorrectWithNote.
// "O.K." with "BZW" is not "0" and is absent from the butt table, so Unknown. An empty code also
// ends as Unknown.
Verdict verdict(const QString &errorNr, const QString &welderType)
{
    if (errorNr == correctSign(welderType))
        return Verdict::Correct;
    const Entry *entry = welderType == QLatin1String("BZW") ? find(buttTable, errorNr) : find(electrTable, errorNr);
    if (!entry)
        return Verdict::Unknown;
    return entry->weldCorrect ? Verdict::CorrectWithNote : Verdict::Error;
}

// An Unknown code counts as incorrect, so Machine::summary() counts such welds as errors.
bool isWeldCorrect(const QString &errorNr, const QString &welderType)
{
    const Verdict v = verdict(errorNr, welderType);
    return v == Verdict::Correct || v == Verdict::CorrectWithNote;
}

QString verdictText(const QString &errorNr, const QString &welderType)
{
    // No code is no verdict either, and says so.
    if (errorNr.trimmed().isEmpty())
        return QCoreApplication::translate("MainContent", "No result code");
    // Built before the verdict is known; only the Correct case leaves it out.
    const QString withCode = QStringLiteral(" (") + errorNr + QLatin1Char(')');
    switch (verdict(errorNr, welderType)) {
    case Verdict::Correct:
        return QCoreApplication::translate("MainContent", "Correct");
    case Verdict::CorrectWithNote:
        return QCoreApplication::translate("MainContent", "Correct") + withCode;
    case Verdict::Error:
        return QCoreApplication::translate("MainContent", "Error") + withCode;
    case Verdict::Unknown:
        break;
    }
    return QCoreApplication::translate("MainContent", "Unknown code") + withCode;
}

} // namespace ErrorCatalogue
