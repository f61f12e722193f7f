#pragma once

#include <cmath>
#include <string_view>

// How the weld check reads a record's values from their UTF-8 bytes:
// numbers as machines write them ("+21", "-0.1", "3,1"), and times also as
// "m:ss". No locale and no allocation: a machine of thousands of welds is
// read field by field.
namespace WeldCheck::Reading {

enum class State : unsigned char { Ok, Missing, Unreadable };

struct Value {
    double value = 0;
    State state = State::Missing;
    std::string_view text; // the field without the blanks around it
    bool ok() const { return state == State::Ok; }
};

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline std::string_view trimmed(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Digits [. or , digits] with a sign or none; nothing else.
inline bool parseDecimal(std::string_view text, double &number)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double whole = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        whole = whole * 10 + (text[i] - '0');
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        double scale = 0.1;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits, scale /= 10)
            whole += (text[i] - '0') * scale;
    }
    if (digits == 0 || i != text.size() || digits > 18)
        return false;
    number = negative ? -whole : whole;
    return true;
}

// "m:ss": whole minutes, a colon, two digits of seconds below 60; as
// minutes plus seconds / 60 (in `seconds` the total seconds).
inline bool parseMinutesSeconds(std::string_view text, double &minutes)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || text.size() - colon != 3 || colon > 9)
        return false;
    double whole = 0;
    for (size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        whole = whole * 10 + (text[i] - '0');
    }
    const char a = text[colon + 1], b = text[colon + 2];
    if (a < '0' || a > '5' || b < '0' || b > '9')
        return false;
    minutes = whole + ((a - '0') * 10 + (b - '0')) / 60.0;
    return true;
}

inline Value number(std::string_view field)
{
    Value v;
    v.text = trimmed(field);
    if (v.text.empty())
        return v;
    v.state = parseDecimal(v.text, v.value) ? State::Ok : State::Unreadable;
    return v;
}

// A time in seconds or in minutes; "m:ss" is minutes and seconds either way.
enum class TimeUnit { Seconds, Minutes };
inline Value time(std::string_view field, TimeUnit unit)
{
    Value v = number(field);
    if (v.state != State::Unreadable)
        return v;
    double minutes = 0;
    if (parseMinutesSeconds(v.text, minutes)) {
        v.value = unit == TimeUnit::Minutes ? minutes : minutes * 60;
        v.state = State::Ok;
    }
    return v;
}

// Comparisons where a value exactly at its limit passes, also when the
// limit was computed (a tolerance scaled by a pressure) and is off by a
// rounding error.
inline double slack(double limit)
{
    return 1e-9 * (std::fabs(limit) > 1 ? std::fabs(limit) : 1);
}
inline bool above(double value, double limit)
{
    return value > limit + slack(limit);
}
inline bool below(double value, double limit)
{
    return value < limit - slack(limit);
}

} // namespace WeldCheck::Reading
