// Writes the fuzz targets' seed corpora from generated machines:
//   fuzz-seeds FOLDER
// makes FOLDER/welderText, FOLDER/scrambled, FOLDER/cloudAnswer and
// FOLDER/weldJson, a few small inputs each, the same every time.

#include "cloud/cloudExchange.h"
#include "welderSimulator.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextCodec>

#include <cstdio>

namespace {

using WelderTextGenerator::Options;

// Every seed machine has the same machine type, number and configuration, so texts of one welder
// type differ only in their welds and first weld number. Only BZW has triples turned off.
Options machine(const QString &type, int welds, int first = 1)
{
    Options o;
    o.welderType = type;
    o.welds = welds;
    o.firstWeldNr = first;
    o.samples = 3;
    o.triples = type != QLatin1String("BZW");
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    return o;
}

// The folder is made on each call. The result is true only when the file opened and every byte was
// written.
bool write(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Parts are separated by one zero byte with none after the last. For example, joined({a, b}) is a,
// then \0, then b, and an empty last part leaves the file ending in a zero byte.
QByteArray joined(const QList<QByteArray> &parts)
{
    QByteArray all;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            all += '\0';
        all += parts.at(i);
    }
    return all;
}

QByteArray jsonString(const QString &text)
{
    // A JSON document holding only a string: the header answer's form.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Serializing a one-element array escapes the text as JSON does. Dropping the first and last
    // bytes, the brackets, leaves the quoted string.
    return array.mid(1, array.size() - 2);
}

} // namespace

int main(int argc, char **argv)
{
    // A wrong argument count exits with 2; failed writes exit with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTextCodec *cp1250 = QTextCodec::codecForName("Windows-1250");
    bool ok = true;
    for (const QString &type : {QStringLiteral("BZW"), QStringLiteral("ZEVe"), QStringLiteral("ZEVp"),
                                QStringLiteral("ZEVx")}) {
        // Two texts of one machine that differ only in their first weld number, giving a merge
        // welds from both.
        const QString stored = WelderTextGenerator::generate(machine(type, 2));
        const QString received = WelderTextGenerator::generate(machine(type, 2, 2));
        // The header line alone, with its LF, seeds a transfer that carries no welds.
        const QString headerOnly = WelderTextGenerator::headerLine(machine(type, 0, 3)) + u'\n';

        const QString texts = out + QStringLiteral("/welderText");
        // ok is and-ed, so one failed write still lets the rest be written but turns the exit code
        // to 1.
        ok &= write(texts, type + QStringLiteral("-transfer"),
                    WelderSimulator::transferBytes(received, false) + '\0' + stored.toUtf8());
        ok &= write(texts, type + QStringLiteral("-scrambled"),
                    WelderSimulator::transferBytes(WelderSimulator::toAscii(received), true));
        ok &= write(texts, type + QStringLiteral("-file"), received.toUtf8());
        ok &= write(texts, type + QStringLiteral("-cp1250"), cp1250->fromUnicode(stored));
        ok &= write(texts, type + QStringLiteral("-header"), headerOnly.toUtf8() + '\0' + stored.toUtf8());

        // The received text's UTF-16 units as raw bytes, two per unit, form the scrambled target's
        // input.
        QByteArray units(reinterpret_cast<const char *>(received.utf16()), received.size() * 2);
        ok &= write(out + QStringLiteral("/scrambled"), type, units);

        const QByteArray token = R"({"idToken":"t","refreshToken":"r","expiresIn":"3600","localId":"l"})";
        const QByteArray refused = R"({"error":{"code":400,"message":"INVALID_LOGIN_CREDENTIALS","errors":[]}})";
        const QByteArray node = QJsonDocument(CloudExchange::uploadObject(received)).toJson(QJsonDocument::Compact);
        const QString answers = out + QStringLiteral("/cloudAnswer");
        ok &= write(answers, type + QStringLiteral("-download"),
                    joined({token, jsonString(stored.left(stored.indexOf(u'\n') + 1)), node, stored.toUtf8()}));
        // A machine the cloud does not hold yet: the header answer is null and there is no stored
        // text.
        ok &= write(answers, type + QStringLiteral("-new"), joined({token, "null", node, QByteArray()}));
        ok &= write(answers, type + QStringLiteral("-refused"),
                    joined({refused, R"({"error" : "Permission denied"})", "null", stored.toUtf8()}));
    }
    // The weld JSON's fields: the type (and Windows-1250 every other
    // weld), then per field a value's choice and its blanks, two welds.
    for (int type = 0; type < 4; ++type) {
        // Blanks bytes: 0x00 adds none, while 0x11 and 0x23 select cases 1 and 3 (appended, or on
        // both sides) with blank entries 1 and 2.
        for (const char blanks : {char(0x00), char(0x11), char(0x23)}) {
            // The low bits pick the welder type. 0x10 is set only with blanks, so those seeds also
            // write every other weld in Windows-1250.
            QByteArray fields(1, char(type | (blanks ? 0x10 : 0)));
            // 94 field pairs cover two welds of the 47-field BZW layout. i * 7 % 200 keeps each
            // value choice below 200, so values come from the target's list rather than from raw
            // input bytes.
            for (int i = 0; i < 2 * 47; ++i)
                fields += QByteArray(1, char(i * 7 % 200)) + blanks;
            // Named by type and blanks byte in decimal, for example "2-35".
            ok &= write(out + QStringLiteral("/weldJson"), QStringLiteral("%1-%2").arg(type).arg(int(blanks)),
                        fields);
        }
    }
    if (!ok)
        std::fprintf(stderr, "fuzz-seeds: could not write to %s\n", argv[1]);
    return ok ? 0 : 1;
}
