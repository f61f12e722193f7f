#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A welder text held as the bytes of its lines, as a machine file holds it:
// UTF-8, except the lines a file had in Windows-1250 (a line typed on an old
// machine or written by an old program, which is no valid UTF-8). Those are
// kept as they came, so that saving the machine again never rewrites a line
// that did not change. Each operation here gives what the operation of the
// same name in WelderText gives for the decoded text, decoding no more than
// the few fields it reads.
namespace WelderBytes {

struct Text {
    QByteArray bytes;
    // Where the lines in Windows-1250 begin (the byte after an LF, or 0),
    // ascending; usually none.
    QVector<int> foreign;
    // The bytes read back as themselves: a store file of these bytes reads
    // as this text again (UTF-8, lines ended by LF, nothing the read repairs).
    bool clean = false;

    bool isEmpty() const { return bytes.isEmpty(); }
    // Whether the line that holds byte `at` is in Windows-1250.
    bool isForeignAt(int at) const;
    // The text of the bytes [begin, end), which lie within one line.
    QString decode(int begin, int end) const;
    // The whole text.
    QString toString() const;
    // The UTF-8 of a text (a lone surrogate becomes U+FFFD).
    static Text fromString(const QString &text);
};

// The text of UTF-8 bytes. Unlike QString::fromUtf8, which drops a byte
// order mark at the start, every U+FEFF is kept: a field or line may begin
// with one.
QString fromUtf8(const char *data, int size);

// The text of one line in Windows-1250, with the degree signs repaired as
// WelderText::unescape repairs them.
QString decodeForeign(const char *data, int size);

// Whether the bytes are valid UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF, no sequence cut short).
bool isValidUtf8(const char *data, int size);

// In valid UTF-8: the length in bytes of the blank (a character that
// QChar::isSpace calls one) that begins at `at`, and of the one that ends
// just before `end` (not reaching before `begin`); 0 when there is none.
int utf8BlankAt(const char *at, const char *end);
int utf8BlankBefore(const char *begin, const char *end);

// One line of a text: the bytes [begin, end), without its LF.
struct Line {
    int begin = 0;
    int end = 0;
    bool foreign = false;
    int size() const { return end - begin; }
    bool isEmpty() const { return end == begin; }
};

// The lines of a text's trimmed text (blanks at both ends removed), in
// order: the first is the header line.
class Lines
{
public:
    explicit Lines(const Text &text);
    bool next(Line &line);
    // The bounds of the trimmed text.
    int begin() const { return m_begin; }
    int end() const { return m_end; }

private:
    const Text &m_text;
    int m_begin = 0;
    int m_end = 0;
    int m_pos = 0;
    int m_foreign = 0; // the next entry of m_text.foreign to pass
    bool m_done = false;
};

// A line without the blanks at its ends.
Line trimmed(const Text &text, Line line);
// The first section of a weld line (before its first RS), trimmed as the
// weld map's fields are read from it; `line` is trimmed already.
Line firstSection(const Text &text, const Line &line);
// Field `index` (from 0) of a TAB-separated trimmed section; empty past the
// last field.
Line field(const Text &text, const Line &section, int index);

// The header line: the first line of the trimmed text, as it stands.
QString headerLine(const Text &text);

// WelderText::weldCount of the text.
int weldCount(const Text &text);

// WelderText::validate of the text.
QString validate(const Text &text);

// WelderText::merge of two texts that passed validation (an empty `stored`
// for no stored text), with the weld numbers of lines cut short in `cut`.
// Every stored line keeps its bytes; new lines come in UTF-8.
Text merge(const Text &stored, const Text &fresh, QVector<qint64> *cut = nullptr);

// The text without the TABs that end its header line (a header alone merged
// with stored welds takes a weld line's closing TAB; a header carries none).
void removeHeaderTabs(Text &text);

} // namespace WelderBytes
