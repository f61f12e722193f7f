// The cloud service's answers and the assembly of a downloaded machine:
// sign-in answer, header answer, PATCH answer, downloaded node, merged with
// the stored text; the merged text's node, read back as a download, must
// give the same machine with the same welds, or the upload must refuse the
// text whole.
// Input: sign-in answer, header answer, node answer and stored text,
// separated by zero bytes.

#include "fuzzSupport.h"

#include "cloud/cloudExchange.h"
#include "store/welderFile.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> input = Fuzz::parts(data, size, 4);

    const CloudExchange::SignInAnswer signIn = CloudExchange::readSignInAnswer(input.at(0));
    if (signIn.kind == CloudExchange::SignInAnswer::Error)
        FUZZ_CHECK(!CloudExchange::signInErrorText(signIn.code).isEmpty());

    for (const QByteArray &answer : {input.at(1), input.at(2)}) {
        CloudExchange::databaseErrorText(answer);
        CloudExchange::readPatchAnswer(answer, QJsonDocument::fromJson(input.at(2)).object());
    }
    const QString header = CloudExchange::answerText(input.at(1));
    WelderText::validate(header);
    WelderText::welderName(header);

    // Download: the node's text merged into the stored one.
    const QString text = CloudExchange::downloadedText(input.at(2));
    if (!WelderText::isSuccess(WelderText::validate(text)))
        return 0;
    QString stored = WelderFile::decode(input.at(3));
    WelderText::unescape(stored);
    if (!WelderText::isSuccess(WelderText::validate(stored))
        || WelderText::welderName(stored) != WelderText::welderName(text))
        stored.clear();
    const QString merged = CloudExchange::withPlainHeader(Fuzz::mergeAndCheck(stored, text));
    // A merged text that would not load is never saved nor sent.
    if (!WelderText::isSuccess(WelderText::validate(merged)))
        return 0;

    // Upload of the merged text. Its welds all go up, each under its own
    // member, or nothing goes up: a weld line without a member, or two
    // different lines under one member, refuse the upload.
    CloudExchange::KeyClash clash;
    const QJsonObject uploaded = CloudExchange::uploadObject(merged, &clash);
    const QHash<QString, QSet<QString>> members = Fuzz::weldsByMember(merged);
    bool clashes = false;
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        clashes = clashes || it.key().startsWith(u'?') || it.value().size() > 1;
    FUZZ_CHECK(clashes == !clash.isEmpty());
    FUZZ_CHECK(CloudExchange::keyClash(merged).isEmpty() == clash.isEmpty());
    if (clashes) {
        FUZZ_CHECK(uploaded.isEmpty());
        FUZZ_CHECK(!CloudExchange::keyClashText(clash).isEmpty());
        return 0;
    }
    FUZZ_CHECK(uploaded.size() == members.size() + 1);
    // A download of what was uploaded gives the same machine with the
    // welds of every weld number, none twice. (The lines themselves may
    // differ: the download repairs degree signs again, and a repaired "Â°"
    // can leave another.)
    const QString back = CloudExchange::downloadedText(QJsonDocument(uploaded).toJson());
    FUZZ_CHECK(WelderText::isSuccess(WelderText::validate(back)));
    FUZZ_CHECK(WelderText::welderName(back) == WelderText::welderName(merged));
    const QHash<QString, QSet<QString>> welds = Fuzz::weldsByNumber(merged);
    const QHash<QString, QSet<QString>> downloaded = Fuzz::weldsByNumber(back);
    FUZZ_CHECK(QSet<QString>(downloaded.keyBegin(), downloaded.keyEnd()) == QSet<QString>(welds.keyBegin(), welds.keyEnd()));
    for (auto it = downloaded.cbegin(); it != downloaded.cend(); ++it)
        FUZZ_CHECK(it.value().size() <= welds.value(it.key()).size());
    return 0;
}
