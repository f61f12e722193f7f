#include "cloud/cloudExchange.h"

#include "device/welderText.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QMap>
#include <QSet>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>

namespace CloudExchange {

namespace {

const QLatin1String Welders("Welders/");

QString bodyText(const QByteArray &body)
{
    const int zero = body.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? body : body.left(zero));
}

// A JSON text of any kind (Qt's parser takes only objects and arrays at the
// top, so the value is read as the one element of an array).
bool parseValue(const QByteArray &body, QJsonValue &value)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return false;
    value = document.array().first();
    return true;
}

} // namespace

QString signInPath()
{
    return QStringLiteral("v1/accounts:signInWithPassword");
}

bool isCloudName(const QString &welderName)
{
    const QByteArray utf8 = welderName.toUtf8();
    // A lone surrogate has no UTF-8 form: the name would change on the way.
    if (utf8.isEmpty() || utf8.size() > 768 || QString::fromUtf8(utf8) != welderName)
        return false;
    for (const QChar c : welderName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral(".$#[]/").contains(c))
            return false;
    }
    return true;
}

QString pathSegment(const QString &welderName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(welderName));
}

QString nodePath(const QString &welderName)
{
    return Welders + pathSegment(welderName) + QLatin1String(".json");
}

QString headerPath(const QString &welderName)
{
    return Welders + pathSegment(welderName) + QLatin1String("/Header.json");
}

QString patchPath(const QString &welderName)
{
    return Welders + pathSegment(welderName) + QLatin1String("/.json");
}

QString accountEmail(const QString &welderName, const QString &domain)
{
    QString local = welderName;
    local.replace(u' ', u'_');
    return local.toLower() + u'@' + domain;
}

QJsonDocument signInBody(const QString &email, const QString &password)
{
    QJsonObject body;
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("password"), password);
    body.insert(QStringLiteral("returnSecureToken"), QStringLiteral("true"));
    return QJsonDocument(body);
}

SignInAnswer readSignInAnswer(const QByteArray &body)
{
    SignInAnswer answer;
    const QVariantMap map = QJsonDocument::fromJson(body).object().toVariantMap();
    if (map.isEmpty())
        return answer;
    if (map.firstKey() != QLatin1String("error")) {
        answer.kind = SignInAnswer::Token;
        answer.token = map.value(QStringLiteral("idToken")).toString();
        return answer;
    }
    answer.kind = SignInAnswer::Error;
    // The service may put an explanation after the code ("CODE : why"),
    // and that explanation changes over time.
    const QString message = map.value(QStringLiteral("error")).toMap().value(QStringLiteral("message")).toString();
    answer.code = message.section(QLatin1String(" : "), 0, 0).trimmed();
    return answer;
}

QString signInErrorText(const QString &code)
{
    if (code == QLatin1String("INVALID_EMAIL"))
        return QCoreApplication::translate("MainContent", "The welding machine was not recognized. Make sure you choose an item");
    if (code == QLatin1String("MISSING_PASSWORD"))
        return QCoreApplication::translate("MainContent", "The required user password has not been entered");
    if (code == QLatin1String("INVALID_PASSWORD") || code == QLatin1String("INVALID_LOGIN_CREDENTIALS"))
        return QCoreApplication::translate("MainContent", "An incorrect user password has been entered. Try again");
    if (code == QLatin1String("TOO_MANY_ATTEMPTS_TRY_LATER"))
        return QCoreApplication::translate("MainContent", "Too many bad login attempts. Please try again later");
    if (code == QLatin1String("EMAIL_NOT_FOUND"))
        return QCoreApplication::translate("MainContent", "The above welder is not in the database. Make sure you have purchased the cloud transfer option");
    if (code == QLatin1String("USER_DISABLED"))
        return QCoreApplication::translate("MainContent", "User disabled. Make sure you have purchased the cloud transfer option");
    // Any other refusal (a wrong project key, a new code of the service)
    // still ends the exchange as a failure; the status line must not keep
    // the text of an earlier, successful exchange.
    return QCoreApplication::translate("MainContent", "Connection error");
}

QString databaseErrorText(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const auto error = object.constFind(QLatin1String("error"));
    if (error == object.constEnd())
        return QString();
    if (error->toString() == QLatin1String("Permission denied"))
        return QCoreApplication::translate("MainContent", "Permission denied. No access to the data of the given welding machine. Make sure you have purchased the cloud transfer option");
    return QCoreApplication::translate("MainContent", "Connection error");
}

PatchAnswer readPatchAnswer(const QByteArray &body, const QJsonObject &sent)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return PatchAnswer::NoObject;
    // Compared with the sent object as the cloud read it: a text that JSON
    // cannot carry as it is (a lone surrogate) was sent in its written form.
    const QJsonObject written =
            QJsonDocument::fromJson(QJsonDocument(sent).toJson(QJsonDocument::Compact)).object();
    return document.object() == written ? PatchAnswer::Stored : PatchAnswer::Differs;
}

HeaderAnswer readHeaderAnswer(const QByteArray &body)
{
    HeaderAnswer answer;
    QJsonValue value;
    if (!parseValue(body, value))
        return answer;
    if (value.isNull()) {
        answer.kind = HeaderAnswer::Missing;
    } else if (value.isString()) {
        answer.kind = HeaderAnswer::Header;
        answer.text = value.toString();
        WelderText::unescape(answer.text);
    }
    return answer;
}

QString answerText(const QByteArray &body)
{
    QJsonValue value;
    QString text = parseValue(body, value) && value.isString() ? value.toString() : bodyText(body);
    WelderText::unescape(text);
    return text;
}

QJsonObject uploadObject(const QString &welderText, KeyClash *clash)
{
    QJsonObject node;
    KeyClash found;
    // The trimmed line each member holds, to tell another weld of the same
    // number from the same weld written twice.
    QHash<qint64, QStringRef> held;
    QSet<qint64> shared;
    const QStringList lines = welderText.trimmed().split(u'\n');
    node.insert(QStringLiteral("Header"), lines.first() + u'\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        bool usable = false;
        const qint64 number = WelderText::weldNumber(line, &usable);
        if (!usable) {
            found.unnumbered.append(i);
            continue;
        }
        const QStringRef content = QStringRef(&line).trimmed();
        const auto first = held.constFind(number);
        if (first != held.constEnd()) {
            if (*first != content)
                shared.insert(number);
            continue;
        }
        held.insert(number, content);
        const bool last = i == lines.size() - 1;
        node.insert(QLatin1String("Weld nr ") + QString::number(number), last ? line + QLatin1String("\t\n") : line + u'\n');
    }
    found.shared = QVector<qint64>(shared.cbegin(), shared.cend());
    std::sort(found.shared.begin(), found.shared.end());
    if (clash)
        *clash = found;
    return found.isEmpty() ? node : QJsonObject();
}

namespace {

// At most the first ten of a list of numbers, with "…" for the rest.
template<typename Number>
QString someNumbers(const QVector<Number> &numbers)
{
    QStringList shown;
    for (int i = 0; i < numbers.size() && i < 10; ++i)
        shown << QString::number(numbers.at(i));
    if (numbers.size() > 10)
        shown << QStringLiteral("…");
    return shown.join(QStringLiteral(", "));
}

} // namespace

QString keyClashText(const KeyClash &clash)
{
    QStringList lines{QCoreApplication::translate("MainContent",
                                                  "Nothing was sent to the cloud: it keeps one weld per weld number, "
                                                  "and some of this machine's welds would be lost there")};
    if (!clash.shared.isEmpty())
        lines << QCoreApplication::translate("MainContent", "Different welds with the same number: nr %1")
                         .arg(someNumbers(clash.shared));
    if (!clash.unnumbered.isEmpty())
        lines << QCoreApplication::translate("MainContent", "Weld lines without a weld number: %1")
                         .arg(someNumbers(clash.unnumbered));
    return lines.join(u'\n');
}

UploadText mergedForUpload(const WelderBytes::Text &stored, const WelderBytes::Text &cloud)
{
    UploadText result;
    result.refusal = WelderText::typeConflict(WelderBytes::headerLine(stored), WelderBytes::headerLine(cloud));
    if (!result.refusal.isEmpty())
        return result;
    // A header alone merged with stored welds takes a weld line's closing
    // TAB; a header line carries none.
    WelderBytes::Text merged = WelderBytes::merge(stored, cloud);
    WelderBytes::removeHeaderTabs(merged);
    const QString status = WelderBytes::validate(merged);
    if (!WelderText::isSuccess(status)) {
        result.refusal = status;
        return result;
    }
    KeyClash clash;
    uploadObject(merged.toString(), &clash);
    if (!clash.isEmpty()) {
        result.refusal = keyClashText(clash);
        return result;
    }
    result.merged = merged;
    return result;
}

QString downloadedText(const QByteArray &body)
{
    QVariantMap members = QJsonDocument::fromJson(body).object().toVariantMap();
    if (members.isEmpty())
        return answerText(body);
    QString text = members.take(QStringLiteral("Header")).toString();
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        text += it.value().toString();
    WelderText::unescape(text);
    return text;
}

QString withPlainHeader(QString welderText)
{
    int end = welderText.indexOf(u'\n');
    if (end < 0)
        end = welderText.size();
    int start = end;
    while (start > 0 && welderText.at(start - 1) == u'\t')
        --start;
    welderText.remove(start, end - start);
    return welderText;
}

} // namespace CloudExchange

int CloudExchange::nodeWeldCount(const QByteArray &body)
{
    if (body.trimmed() == "null")
        return 0;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return -1;
    int welds = 0;
    const QJsonObject node = document.object();
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key().startsWith(QLatin1String("Weld nr ")))
            ++welds;
    }
    return welds;
}
