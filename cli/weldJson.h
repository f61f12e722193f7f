#pragma once

#include "model/errorCatalogue.h"
#include "model/machine.h"

namespace WeldCheck {
class MachineCheck;
}

#include <QByteArray>
#include <QVector>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A machine's welds as JSON for scripts, in one shape for every welder
// type (format 1, documented in the README):
//   {"format": 1, "machine": NAME, "welderType": TYPE, "welds": [WELD, ...]}
// Each weld begins with the fields every type has, always present and in
// this order: "nr" (number), "date" (ISO 8601 "YYYY-MM-DDTHH:MM", the
// machine's local time), "result" ({"verdict": "correct",
// "correctWithNote", "error" or "unknown", "code": the result code as the
// machine wrote it}), "position" ({"latitude", "longitude"} in decimal
// degrees), "investor", "contractor", "operator", "construction". Then the
// type's own fields under their record names, numbers as JSON numbers and
// texts as strings; pre-insulated welds add "handMode". A text field is
// always a string ("" when the machine left it empty or out); a number the
// machine left empty or out, or wrote as no number, is null, and so are a
// date and time that are no real one and a missing position.
// Values are those of the weld map (each field simplified), written
// straight from the machine's UTF-8 bytes. Last comes "check", the weld
// check's {"worst", "findings"} (CheckJson::weldCheck), when a check is set.
namespace Cli::WeldJson {

// What simplifying and escaping do to a field's text.
enum class Shape : unsigned char {
    Copy,     // simplified already, nothing to escape
    Escape,   // simplified already
    Simplify, // may change when simplified
};

class Sink;

// The verdict as the weld JSON writes it: "correct", "correctWithNote",
// "error" or "unknown".
const char *verdictName(ErrorCatalogue::Verdict verdict);

class Writer
{
public:
    explicit Writer(const Machine &machine);
    Writer(const Writer &) = delete; // (keys views keyText)
    Writer &operator=(const Writer &) = delete;

    // The machine's weld check, for each weld's "check" (kept by the
    // caller); its rules and sources in Polish or English.
    void setCheck(const WeldCheck::MachineCheck *machineCheck, bool polish)
    {
        check = machineCheck;
        checkInPolish = polish;
    }

    // The document up to the first weld.
    QByteArray begin() const;
    // One weld (of the machine's welds), preceded by a comma unless it is
    // the first one written.
    void appendWeld(QByteArray &out, int weld);
    // The rest of the document after the last weld.
    static QByteArray end();

private:
    enum class Kind { Common, Number, Text, Twr };
    // Fields read whole (simplified) rather than written as they are read.
    enum Value { Date, Time, Code, Lat, LatType, Lon, LonType, Twr, Values };

    // Writes a field of the type's own (not a common one) to `out`, after
    // its key.
    void appendOwn(Sink &sink, size_t index, std::string_view field, Shape shape);
    std::string_view field(int index) const;
    Shape shape(int index) const;
    std::string_view value(Value which, int index);
    ErrorCatalogue::Verdict verdictOf(std::string_view code);

    const Machine &machine;
    const WeldCheck::MachineCheck *check = nullptr;
    bool checkInPolish = false;
    std::vector<Kind> kinds;           // per field of the weld layout
    std::string keyText;               // the keys, one after another
    std::vector<std::string_view> keys; // per field, in keyText: ", \"name\": "
    int errorField = -1;
    int latField = -1, latTypeField = -1, lonField = -1, lonTypeField = -1;
    bool firstWeld = true;
    // Of the weld being written: its fields, and room for a line in
    // Windows-1250 as UTF-8 and for the values read whole.
    std::vector<std::string_view> fields;
    std::vector<Shape> shapes; // what simplifying and escaping do to each field
    std::string section;
    QByteArray own; // the weld's fields of the type's own, written
    std::string values[Values];
    // The verdicts of the result codes met so far (a machine writes few).
    std::vector<std::pair<std::string, ErrorCatalogue::Verdict>> verdicts;
};

} // namespace Cli::WeldJson
