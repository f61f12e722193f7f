// The scrambled form of exports and scrambled transfers: scrambling and
// unscrambling must undo each other, keep the length, and never produce the
// codes that end a line or a transfer from the characters of a welder text.
// Input: UTF-16 units (two bytes each, little-endian).

#include "fuzzSupport.h"

#include "store/welderFile.h"

namespace {

// Characters a welder text is made of: anything but the control codes other
// than TAB, LF, CR and RS, and but the last units of the plane (which wrap
// round to control codes).
bool isTextUnit(char16_t u)
{
    if (u == u'\t' || u == u'\n' || u == u'\r' || u == WelderText::RecordSeparator)
        return true;
    return u >= 0x20 && u < 0xFFF0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int count = int(qMin(size / 2, size_t(1) << 22));
    QString text(count, Qt::Uninitialized);
    bool plain = true;
    for (int i = 0; i < count; ++i) {
        const char16_t u = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
        text[i] = QChar(u);
        plain = plain && isTextUnit(u);
    }

    const QString scrambled = WelderFile::encrypt(text);
    const QString unscrambled = WelderFile::decrypt(text);
    FUZZ_CHECK(scrambled.size() == text.size());
    FUZZ_CHECK(unscrambled.size() == text.size());
    // A file or a transfer is cut into lines at LF and ends at EOT: the
    // scrambled form of a text holds neither, nor CR.
    if (plain) {
        FUZZ_CHECK(WelderFile::decrypt(scrambled) == text);
        for (const QChar c : scrambled) {
            FUZZ_CHECK(c != u'\r' && c != u'\n');
            FUZZ_CHECK(c != QChar(WelderFile::EndOfTransmission));
        }
    }

    return 0;
}
