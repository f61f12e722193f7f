// A welder text as it arrives from a machine or from an imported file, and
// the machine's text already in the store: decoding, unscrambling,
// unescaping, validation, the merge and the welder map.
// Input: the received bytes, a zero byte, the stored file's bytes.

#include "fuzzSupport.h"

#include "device/receiver.h"
#include "store/welderFile.h"

#include <QBuffer>

namespace {

// What the transfer and the import make of the bytes before validation.
QString prepared(QString text)
{
    if (text.startsWith(QChar(WelderFile::ScrambledMarker)))
        text = WelderFile::decrypt(text.mid(1));
    WelderText::unescape(text);
    return text;
}

void receive(const QString &text, const QString &stored)
{
    if (!WelderText::isSuccess(WelderText::validate(text)))
        return;
    const bool sameMachine = WelderText::isSuccess(WelderText::validate(stored))
            && WelderText::welderName(stored) == WelderText::welderName(text);
    Fuzz::mergeAndCheck(sameMachine ? stored : QString(), text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> input = Fuzz::parts(data, size, 2);
    const QByteArray &received = input.at(0);
    QString stored = WelderFile::decode(input.at(1));
    WelderText::unescape(stored);

    // Over a serial port or Bluetooth: Windows-1250 bytes up to the end byte.
    // Read in one batch it must give what a byte-by-byte decode gives.
    QBuffer line;
    line.setData(received);
    line.open(QIODevice::ReadOnly);
    QString transferred;
    const bool ended = DeviceReceiver::readUntilEnd(line, transferred);
    const int end = received.indexOf(DeviceReceiver::EndOfTransmission);
    FUZZ_CHECK(ended == (end >= 0));
    QString byByte;
    const QByteArray before = end < 0 ? received : received.left(end);
    for (const char byte : before)
        DeviceReceiver::appendWindows1250(byByte, &byte, 1);
    FUZZ_CHECK(transferred == byByte);
    FUZZ_CHECK(line.pos() == (end < 0 ? received.size() : end + 1));
    receive(prepared(transferred), stored);

    // From a file: UTF-8 or Windows-1250. The store's one-pass reading
    // gives what reading and then unescaping gives.
    receive(prepared(WelderFile::decode(received)), stored);
    // The store's one-pass reading, on the bytes, gives what reading and
    // then unescaping gives; so do its checks and the machine made of it.
    for (const bool scrambled : {false, true}) {
        QString general = WelderFile::fileText(received, scrambled);
        WelderText::unescape(general);
        const WelderBytes::Text bytes = WelderFile::machineBytes(received, scrambled);
        FUZZ_CHECK(bytes.toString() == general);
        const QString status = WelderText::validate(general);
        FUZZ_CHECK(WelderBytes::validate(bytes) == status);
        FUZZ_CHECK(WelderBytes::headerLine(bytes) == general.trimmed().section(u'\n', 0, 0));
        if (!WelderText::isSuccess(status))
            continue;
        const Machine machine(bytes);
        const QVariantMap welder = WelderModel::parseWelderText(general);
        const QVariantList welds = welder.value(QStringLiteral("Welds")).toList();
        FUZZ_CHECK(machine.weldCount() == welds.size());
        for (int i = 0; i < welds.size(); ++i)
            FUZZ_CHECK(machine.weldMap(i) == welds.at(i).toMap());
        // Merged with itself on the bytes: the same welds, each line as it was.
        WelderBytes::Text merged = WelderBytes::merge(bytes, bytes);
        FUZZ_CHECK(merged.toString() == WelderText::merge(general, general));
    }
    return 0;
}
