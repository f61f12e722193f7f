#pragma once

#include <QString>
#include <QVariantMap>

// The result codes of the welds as translated messages, per welder type.
namespace ErrorCatalogue {

// The catalogue: type code -> (result code -> message), translated in the
// language that is active when it is built. "ZEVx" has no table of its own.
QVariantMap build();

// The message for a result code, or an empty string.
QString errorText(const QVariantMap &errorMap, const QString &errorNr, const QString &welderType);

// The result code of a correct weld: "0" for "BZW", "O.K." for the other types.
QString correctSign(const QString &welderType);

// The verdict of a weld, the one rule for every page, filter and report.
enum class Verdict {
    Correct,        // the code is the correctness sign
    CorrectWithNote,// a fault code after which the machine still judged the weld correct
    Error,          // a fault code of the catalogue
    Unknown         // a code the catalogue does not know
};

// The verdict of a result code (exact, simplified code as stored in the weld map).
Verdict verdict(const QString &errorNr, const QString &welderType);

// True for Correct and CorrectWithNote.
bool isWeldCorrect(const QString &errorNr, const QString &welderType);

// The verdict as the reports write it: "Correct", "Correct (35)", "Error
// (0)", "Unknown code (27)", or "No result code" for an empty code,
// translated (context "MainContent").
QString verdictText(const QString &errorNr, const QString &welderType);

} // namespace ErrorCatalogue
