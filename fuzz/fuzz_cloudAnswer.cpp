// The cloud service's answers and the assembly of a downloaded machine:
// sign-in answer, header answer, PATCH answer, downloaded node, merged with
// the stored text; the merged text's node, read back as a download, must
// give the same machine with the same welds.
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

    // Upload of the merged text, then a download of what was uploaded: the
    // same machine with a weld of every number.
    const QByteArray node = QJsonDocument(CloudExchange::uploadObject(merged)).toJson();
    const QString back = CloudExchange::downloadedText(node);
    FUZZ_CHECK(WelderText::isSuccess(WelderText::validate(back)));
    FUZZ_CHECK(WelderText::welderName(back) == WelderText::welderName(merged));
    FUZZ_CHECK(Fuzz::weldNumbers(back) == Fuzz::weldNumbers(merged));
    return 0;
}
