#include "cloud/cloudExchange.h"

#include "device/welderText.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonValue>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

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
    QJsonObject written = QJsonDocument::fromJson(QJsonDocument(sent).toJson(QJsonDocument::Compact)).object();
    // A member removed (sent as null) may come back as null or not at all.
    QJsonObject answer = document.object();
    for (auto it = written.begin(); it != written.end();) {
        if (it->isNull()) {
            if (answer.value(it.key()).isNull())
                answer.remove(it.key());
            it = written.erase(it);
        } else {
            ++it;
        }
    }
    return answer == written ? PatchAnswer::Stored : PatchAnswer::Differs;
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
    const KeyClash clash = keyClash(merged.toString());
    if (!clash.isEmpty()) {
        result.refusal = keyClashText(clash);
        return result;
    }
    result.merged = merged;
    return result;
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
