#pragma once

#include <QtGlobal>

#include <cmath>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// How the weld check reads a record's values from their UTF-8 bytes:
// numbers as machines write them ("+21", "-0.1", "3,1"), and times also as
// "m:ss". No locale and no allocation: a machine of thousands of welds is
// read field by field.
namespace WeldCheck::Reading {

enum class State : unsigned char { Ok, Missing, Unreadable };

// (Left unset when made: the readers below set every member.)
struct Value {
    double value;
    State state;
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
    // Powers of ten are exact doubles: a quotient is the nearest double to
    // the decimal written, as a text parser gives it.
    static constexpr double scales[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    const char *p = text.data();
    const char *const end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    long long digits = 0;
    int count = 0, decimals = 0;
    for (; p < end && unsigned(*p - '0') < 10; ++p, ++count)
        digits = digits * 10 + (*p - '0');
    if (p < end && (*p == '.' || *p == ',')) {
        for (++p; p < end && unsigned(*p - '0') < 10; ++p, ++count, ++decimals)
            digits = digits * 10 + (*p - '0');
    }
    if (count == 0 || p != end || count > 18)
        return false;
    const double value = decimals ? double(digits) / scales[decimals] : double(digits);
    number = negative ? -value : value;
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

// Calls field(begin, end) for each TAB-separated field of the bytes, in
// order, until it answers false; an RS (the end of a weld line's section)
// ends the last field. TABs are looked for sixteen bytes at a time (a
// machine's samples are thousands of short fields).
template<typename Field>
Q_ALWAYS_INLINE void forEachField(const char *data, size_t size, Field &&field)
{
    const char *start = data, *p = data;
    const char *const end = data + size;
#ifdef __SSE2__
    const __m128i tab = _mm_set1_epi8('\t'), rs = _mm_set1_epi8('\x1e');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, rs))));
        while (mask) {
            const char *at = p + __builtin_ctz(mask);
            if (!field(start, at) || *at != '\t')
                return;
            start = at + 1;
            mask &= mask - 1;
        }
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\t' || *p == '\x1e') {
            if (!field(start, p) || *p != '\t')
                return;
            start = p + 1;
        }
    }
    field(start, end);
}

inline Value number(std::string_view field)
{
    Value v;
    v.value = 0;
    v.text = trimmed(field);
    v.state = v.text.empty() ? State::Missing : parseDecimal(v.text, v.value) ? State::Ok : State::Unreadable;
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
