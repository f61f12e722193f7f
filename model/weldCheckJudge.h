#pragma once

#include "model/checkProfiles.h"
#include "model/checkReading.h"
#include "model/weldCheck.h"

#include <QCoreApplication>

#include <array>
#include <initializer_list>
#include <utility>

// What the checks of every layout share while they judge one weld: the
// weld's values read once each, the profile, and the findings as they
// come. Inside the weld check only.
namespace WeldCheck::Detail {

// A field of a layout: its position (RecordKeys; -1 when the layout has
// no such key) and its key, as the findings name it.
struct Field {
    int index = -1;
    const char *key = "";
};
class Judge;
// Looked up by key: for the tables of fields each layout makes once.
Field fieldOf(int type, const char *key);

// The checks of each layout (weldCheckButt.cpp, weldCheckElectro.cpp).
void checkButt(Judge &judge);
void checkCurve(Judge &judge); // the butt weld's pressure curve (weldCurve.cpp)
void checkElectro(Judge &judge);
void checkPreInsulated(Judge &judge);
// The ambient temperature within a working range (figures and their names).
void checkAmbient(Judge &judge, const Field &temp, const std::pair<const Figure *, const char *> &least,
                  const std::pair<const Figure *, const char *> &most);

class Judge
{
public:
    Judge(const Weld &weld, const Profile &profile, QVector<Finding> &findings)
        : weld(weld), profile(profile), findings(findings)
    {
    }

    const Weld &weld;
    const Profile &profile;
    QVector<Finding> &findings;

    // The value of a field by its key: a number, or with `unit` a time
    // ("m:ss" too). When it is missing or cannot be read, `check` gets an
    // Unknown finding with the reason, and the answer is false.
    bool need(Check check, const Field &field, Reading::Value &value)
    {
        value = this->value(field, false, Reading::TimeUnit::Seconds);
        return value.ok() || unreadable(check, field, value);
    }
    bool needTime(Check check, const Field &field, Reading::TimeUnit unit, Reading::Value &value)
    {
        value = this->value(field, true, unit);
        return value.ok() || unreadable(check, field, value);
    }
    // The same without a finding when it cannot be read.
    Reading::Value value(const Field &field, bool isTime, Reading::TimeUnit unit)
    {
        const size_t at = size_t(field.index);
        const bool cached = at < values.size(); // (a position of -1 is far beyond)
        if (cached && (kept >> at & 1))
            return values[at];
        const std::string_view text = weld.field(field.index);
        const Reading::Value value = isTime ? Reading::time(text, unit) : Reading::number(text);
        if (cached) {
            values[at] = value;
            kept |= quint64(1) << at;
        }
        return value;
    }
    // The value must be above zero (a pressure, a ratio's divisor).
    bool positive(Check check, const Field &field, const Reading::Value &value);
    // The profile's figures; a missing one makes `check` Unknown.
    bool figures(Check check, std::initializer_list<std::pair<const Figure *, const char *>> wanted);

    void add(Check check, Severity severity, double value, double low, double high, const char *unit,
             const char *rule, const QStringList &arguments, const QString &source);
    void unknown(Check check, const char *rule, const QStringList &arguments, const QString &written = QString());

    // Whether a value lies outside [low, high] (NaN: open); at a limit it passes.
    static bool outside(double value, double low, double high)
    {
        return (low == low && Reading::below(value, low)) || (high == high && Reading::above(value, high));
    }

private:
    // The Unknown finding of a value that is missing or no number; false.
    bool unreadable(Check check, const Field &field, const Reading::Value &value);
    // Each field is read once, however many checks need it (`read`: a bit
    // per field whose value is kept).
    std::array<Reading::Value, 47> values;
    quint64 kept = 0;
};

} // namespace WeldCheck::Detail
