#include "app/mainContent.h"

#include "cloud/cloudExchange.h"
#include "cloud/cloudFailure.h"
#include "cloud/cloudLog.h"
#include "cloud/firebase.h"
#include "device/welderBytes.h"
#include "device/welderText.h"
#include "store/importReport.h"
#include "store/storeWriteQueue.h"
#include "store/storeWriter.h"

// The cloud exchange: sign-in, then either the header check and the upload
// or the download of the machine's node. Every request goes through its own
// Firebase client, released once its answer is delivered. Only the answer
// of the request the exchange waits for is taken; answers of requests left
// behind (by going offline, by a time limit, by a newer exchange) change
// nothing. A failed request (no whole answer, or an HTTP error) ends the
// exchange at once: nothing is saved and nothing more is sent. Tokens,
// passwords and addresses with a query are never logged.

Firebase *MainContent::newCloudClient(const QString &baseUrl, const QString &path,
                                      void (MainContent::*handler)(QByteArray),
                                      void (MainContent::*failed)(const QByteArray &))
{
    // A child of this object, so that no client outlives the program's
    // central object even when its answer never came.
    auto *client = new Firebase(baseUrl, path, this);
    client->setTimeout(cloudTimeout);
    connect(client, &Firebase::eventResponseReady, this, handler);
    connect(client, &Firebase::eventResponseFailed, this, failed);
    connect(client, &Firebase::eventResponseReady, client, &QObject::deleteLater);
    connect(client, &Firebase::eventResponseFailed, client, &QObject::deleteLater);
    return client;
}

QString MainContent::cloudNameRefusal(const QString &welderName) const
{
    if (welderName.isEmpty())
        return tr("The welding machine was not recognized. Make sure you choose an item");
    if (!CloudExchange::isCloudName(welderName))
        return tr("This machine's name cannot be used in the cloud");
    return QString();
}

void MainContent::cloudSignInFailed(const QByteArray &data)
{
    if (!isCloudTransferring || !isAwaitedCloudAnswer())
        return;
    // The service refuses a sign-in with HTTP 400 and its error code.
    const CloudExchange::SignInAnswer answer = CloudExchange::readSignInAnswer(data);
    endCloudExchange(answer.kind == CloudExchange::SignInAnswer::Error ? CloudExchange::signInErrorText(answer.code)
                                                                       : tr("Connection error"),
                     1, answerFailure(data));
}

void MainContent::cloudRequestFailed(const QByteArray &data)
{
    if (!isCloudTransferring || !isAwaitedCloudAnswer())
        return;
    const QString refused = CloudExchange::databaseErrorText(data);
    endCloudExchange(refused.isEmpty() ? tr("Connection error") : refused, 1, answerFailure(data));
}

CloudExchange::Failure MainContent::answerFailure(const QByteArray &data, CloudExchange::Failure::Kind kind) const
{
    const auto *client = qobject_cast<const Firebase *>(sender());
    if (!client)
        return CloudExchange::Failure{kind};
    const Firebase::Reply reply = client->lastReply();
    CloudExchange::Failure failure = CloudExchange::requestFailure(reply, data, cloudTimeout);
    if (failure.kind == CloudExchange::Failure::None) {
        failure.kind = kind;
        // An error the service put into a good answer.
        if (kind == CloudExchange::Failure::HttpStatus) {
            failure.httpStatus = reply.status;
            failure.serverCode = CloudExchange::serverCode(data);
        }
    }
    return failure;
}

bool MainContent::isAwaitedCloudAnswer() const
{
    // Answers delivered by a client must come from the awaited one; a
    // direct call (no client behind it) is taken as it is.
    const auto *client = qobject_cast<const Firebase *>(sender());
    return !client || client == cloudRequest;
}

void MainContent::endCloudExchange(const QString &status, int outcome, const CloudExchange::Failure &failure)
{
    cloudFailure = outcome == 1 ? failure : CloudExchange::Failure();
    cloudRequest = nullptr;
    cloudPatchSent = false;
    if (outcome != 2)
        setCloudTransferResult(QString());
    getHeaderStatus = false;
    uploadToSave = WelderBytes::Text();
    uploadSent = QJsonObject();
    uploadRemovals.clear();
    if (!status.isNull())
        setReadCloudLogMessage(status);
    setIsCloudTransferCompleted(outcome); // also ends isCloudTransferring
}

void MainContent::patch(QString authToken, QString welderFile)
{
    const QString name = welderNameFromText(welderFile);
    if (name.isEmpty()) {
        // Nothing stored to send; never address the "Welders" node itself.
        endCloudExchange(tr("No data"), 1);
        return;
    }
    const QString refusal = cloudNameRefusal(name);
    if (!refusal.isNull()) {
        endCloudExchange(refusal, 1);
        return;
    }
    // All of the machine's welds go up, or none: a weld the node could not
    // hold apart from another would be lost in the cloud.
    CloudExchange::KeyClash clash;
    QJsonObject node = CloudExchange::uploadObject(welderFile, &clash);
    if (!clash.isEmpty()) {
        qCDebug(lcCloud) << "Nothing sent to the cloud; weld numbers of several welds:" << clash.shared
                         << "lines without a number:" << clash.unnumbered;
        endCloudExchange(CloudExchange::keyClashText(clash), 1);
        return;
    }
    // Members that only repeat a weld sent under its own member go in the
    // same write, so the node never lacks a weld in between.
    for (const QString &member : qAsConst(uploadRemovals)) {
        if (!node.contains(member))
            node.insert(member, QJsonValue::Null);
    }
    Firebase *client = newCloudClient(cloudProjectUrl, CloudExchange::patchPath(name), &MainContent::onCloudResponseReady,
                                      &MainContent::cloudRequestFailed);
    cloudRequest = client;
    cloudPatchSent = true;
    uploadSent = node;
    client->sendWithBody(QJsonDocument(uploadSent), QStringLiteral("PATCH"), authToken, false);
}

// Before an upload: how many welds the machine's node holds, from a shallow
// read of the node (its keys only). A server that ignores "shallow" sends
// the whole node, which counts the same. The read also finds the members
// that repeat a weld under another name (an earlier version named welds by
// their number, "Weld nr 7" beside "Weld nr 007"); when some may, their
// lines are read before the upload, which removes those that are the same
// line. The upload goes on whatever these answers are; without one the
// result just does not say what the cloud had, and repeated members wait
// for the next upload.
void MainContent::cloudNodeCounted(QByteArray data)
{
    if (!isCloudTransferring || !isAwaitedCloudAnswer())
        return;
    cloudRequest = nullptr;
    cloudWeldsBefore = CloudExchange::nodeWeldCount(data);
    bool needsLines = false;
    uploadRemovals = CloudExchange::repeatedMembers(QJsonDocument::fromJson(data).object(),
                                                    CloudExchange::uploadObject(uploadText), &needsLines);
    if (!needsLines) {
        patch(authToken, uploadText);
        return;
    }
    Firebase *client = newCloudClient(cloudProjectUrl, CloudExchange::nodePath(activeWelderName),
                                      &MainContent::cloudNodeRead, &MainContent::cloudNodeNotRead);
    cloudRequest = client;
    client->sendGet(authToken);
}

void MainContent::cloudNodeRead(QByteArray data)
{
    if (!isCloudTransferring || !isAwaitedCloudAnswer())
        return;
    cloudRequest = nullptr;
    uploadRemovals = CloudExchange::repeatedMembers(QJsonDocument::fromJson(data).object(),
                                                    CloudExchange::uploadObject(uploadText), nullptr);
    patch(authToken, uploadText);
}

void MainContent::cancelCloudExchange()
{
    pendingLogins.clear();
    if (!isCloudTransferring)
        return;
    // Waiting for its save: the save gives up (unless it is writing
    // already), and its outcome ends the exchange saying what it did.
    if (cloudSave != 0) {
        writes->cancel(cloudSave);
        return;
    }
    // A PATCH already sent may have reached the cloud: say so.
    endCloudExchange(cloudPatchSent ? tr("Cancelled; the data sent may already be in the cloud")
                                    : tr("Cancelled; nothing was sent or stored"),
                     1);
}

void MainContent::setCloudTransferResult(const QString &value)
{
    if (cloudTransferResult == value)
        return;
    cloudTransferResult = value;
    emit cloudTransferResultChanged();
}

void MainContent::countCloudNodeThenPatch(const QString &welderText)
{
    uploadText = welderText;
    const QString name = welderNameFromText(welderText);
    if (name.isEmpty() || !cloudNameRefusal(name).isNull()) {
        patch(authToken, welderText); // ends the exchange with the reason
        return;
    }
    Firebase *client = newCloudClient(cloudProjectUrl, CloudExchange::nodePath(name), &MainContent::cloudNodeCounted,
                                      &MainContent::cloudNodeNotCounted);
    cloudRequest = client;
    client->sendGet(authToken + QStringLiteral("&shallow=true"));
}

void MainContent::cloudNodeNotCounted(const QByteArray &)
{
    if (!isCloudTransferring || !isAwaitedCloudAnswer())
        return;
    cloudRequest = nullptr;
    cloudWeldsBefore = -1;
    patch(authToken, uploadText);
}

void MainContent::cloudNodeNotRead(const QByteArray &)
{
    if (!isCloudTransferring || !isAwaitedCloudAnswer())
        return;
    cloudRequest = nullptr;
    uploadRemovals.clear();
    patch(authToken, uploadText);
}

void MainContent::get()
{
    // The whole "Welders" node, without a token. Nothing waits for this
    // answer, so it never touches an exchange.
    Firebase *client = newCloudClient(cloudProjectUrl, QStringLiteral("Welders.json"), &MainContent::onCloudResponseReady,
                                      &MainContent::cloudRequestFailed);
    client->sendGet(QString());
}

void MainContent::get(QString authToken, QString welderName)
{
    const QString refusal = cloudNameRefusal(welderName);
    if (!refusal.isNull()) {
        endCloudExchange(refusal, 1);
        return;
    }
    Firebase *client = newCloudClient(cloudProjectUrl, CloudExchange::nodePath(welderName), &MainContent::onCloudResponseReady,
                                      &MainContent::cloudRequestFailed);
    cloudRequest = client;
    client->sendGet(authToken);
}

void MainContent::getHeader(QString authToken, QString welderName)
{
    const QString refusal = cloudNameRefusal(welderName);
    if (!refusal.isNull()) {
        endCloudExchange(refusal, 1);
        return;
    }
    Firebase *client = newCloudClient(cloudProjectUrl, CloudExchange::headerPath(welderName), &MainContent::onCloudResponseReady,
                                      &MainContent::cloudRequestFailed);
    cloudRequest = client;
    client->sendGet(authToken);
}

void MainContent::login(QString password, QString welderName)
{
    setIsCloudTransferring(true);
    getHeaderStatus = false;
    uploadToSave = WelderBytes::Text();
    uploadText.clear();
    cloudPatchSent = false;
    cloudWeldsBefore = -1;
    cloudRemovedMembers.clear();
    cloudDifferingWelds.clear();
    setCloudTransferResult(QString());
    const QString query = QLatin1String("key=") + cloudProjectKey;
    activeWelderName = welderName;
    // A name the cloud cannot hold ends the exchange before any request.
    const QString refusal = cloudNameRefusal(welderName);
    if (!refusal.isNull()) {
        endCloudExchange(refusal, 1);
        return;
    }
    // So does a machine whose welds cannot all go up (the upload merges the
    // cloud's header alone into them, which changes none of its welds).
    if (!sendOrGet) {
        if (const MachinePtr machine = currentMachine(welderName)) {
            const QString unsendable = CloudExchange::mergedForUpload(machine->bytes(), machine->bytes()).refusal;
            if (!unsendable.isEmpty()) {
                endCloudExchange(unsendable, 1);
                return;
            }
        }
    }
    const QJsonDocument body =
        CloudExchange::signInBody(CloudExchange::accountEmail(welderName, config.accountEmailDomain), password);
    Firebase *client = newCloudClient(config.signInEndpoint, CloudExchange::signInPath(),
                                      &MainContent::onCloudResponseLoginReady, &MainContent::cloudSignInFailed);
    cloudRequest = client;
    client->sendWithBody(body, QStringLiteral("POST"), query, true);
}

void MainContent::networkStateChanged(bool isOnline)
{
    setIsWebConnected(isOnline);
    if (!isOnline && isCloudTransferring)
        endCloudExchange(tr("Connection error"), 1, CloudExchange::Failure{CloudExchange::Failure::Offline});
}

void MainContent::onCloudResponseReady(QByteArray data)
{
    if (!isCloudTransferring || !isAwaitedCloudAnswer())
        return;
    cloudRequest = nullptr;

    // No body at all: the server is gone, refused the connection or did not
    // answer in time.
    if (data.isEmpty()) {
        endCloudExchange(tr("Connection error"), 1, answerFailure(data, CloudExchange::Failure::Unreadable));
        return;
    }
    const QString refused = CloudExchange::databaseErrorText(data);
    if (!refused.isEmpty()) {
        endCloudExchange(refused, 1, answerFailure(data, CloudExchange::Failure::HttpStatus));
        return;
    }

    if (getHeaderStatus) {
        // Upload, step 1: the cloud's header decides which header goes up.
        getHeaderStatus = false;
        // What the store holds now, also when another process has added to it.
        const MachinePtr machine = currentMachine(activeWelderName);
        const WelderBytes::Text stored = machine ? machine->bytes() : WelderBytes::Text();
        const CloudExchange::HeaderAnswer header = CloudExchange::readHeaderAnswer(data);
        if (header.kind == CloudExchange::HeaderAnswer::Missing) {
            qCDebug(lcCloud) << "No data";
            if (stored.isEmpty()) {
                patch(authToken, QString());
                return;
            }
            // No node yet: it holds no welds.
            cloudWeldsBefore = 0;
            // Merged as every upload is: a weld line cut short that an older
            // version kept beside the complete one never goes up (the cloud
            // keeps one line per weld, the later line would win).
            uploadMerged(stored, stored, false);
            return;
        }
        // Only a JSON string is a header; any other answer is no header,
        // whatever its text would look like.
        if (header.kind != CloudExchange::HeaderAnswer::Header) {
            endCloudExchange(tr("Invalid header data received"), 1,
                             CloudExchange::Failure{CloudExchange::Failure::Unreadable});
            return;
        }
        const QString &text = header.text;
        const QString status = validateWelderText(text);
        if (!WelderText::isSuccess(status)) {
            endCloudExchange(status, 1);
            return;
        }
        if (welderNameFromText(text) != activeWelderName) {
            endCloudExchange(tr("Invalid header data received"), 1,
                             CloudExchange::Failure{CloudExchange::Failure::OtherMachine});
            return;
        }
        if (stored.isEmpty()) {
            endCloudExchange(tr("No data"), 1);
            return;
        }
        // The merged text (with the higher globalCount's header) goes up.
        uploadMerged(stored, WelderBytes::Text::fromString(text), true);
        return;
    }

    if (!sendOrGet) {
        // Upload, step 2: the answer to the PATCH is the data written; an
        // answer that is not what was sent means the cloud did not take it.
        switch (CloudExchange::readPatchAnswer(data, uploadSent)) {
        case CloudExchange::PatchAnswer::NoObject:
            endCloudExchange(tr("Connection error"), 1, CloudExchange::Failure{CloudExchange::Failure::Unreadable});
            return;
        case CloudExchange::PatchAnswer::Differs:
            qCDebug(lcCloud) << "The cloud's answer to the write differs from the data sent";
            endCloudExchange(tr("The cloud did not confirm that it stored the data"), 1);
            return;
        case CloudExchange::PatchAnswer::Stored:
            break;
        }
        if (uploadToSave.isEmpty()) {
            uploadFinished();
            return;
        }
        cloudSave = storeWelderBytes(uploadToSave, [this](const StoreWriter::Outcome &stored) {
            cloudSave = 0;
            if (stored.cancelled)
                endCloudExchange(tr("Cancelled; the data sent may already be in the cloud"), 1);
            else if (!stored.failure.isEmpty())
                endCloudExchange(tr("The data could not be saved"), 1);
            else
                uploadFinished();
        });
        return;
    }

    // Download: the node's members make the welder text, merged into the
    // store like a transfer from the machine.
    const QString text = CloudExchange::downloadedText(data);
    const QString status = validateWelderText(text);
    if (!WelderText::isSuccess(status)) {
        // The node of a machine that was never sent is null; an answer that
        // is no node at all is none of the service's.
        const bool node = QJsonDocument::fromJson(data).isObject();
        endCloudExchange(status, 1,
                         CloudExchange::Failure{data.trimmed() == "null" ? CloudExchange::Failure::NoNode
                                                : node                   ? CloudExchange::Failure::None
                                                                         : CloudExchange::Failure::Unreadable});
        return;
    }
    const QString name = welderNameFromText(text);
    if (name != activeWelderName) {
        endCloudExchange(tr("Invalid header data received"), 1,
                         CloudExchange::Failure{CloudExchange::Failure::OtherMachine});
        return;
    }
    const int got = WelderText::weldCount(text);
    const MachinePtr before = currentMachine(name);
    cloudSave = storeWelderText(text, [this, got, before, text](const StoreWriter::Outcome &stored) {
        cloudSave = 0;
        if (!stored.failure.isEmpty()) {
            endCloudExchange(stored.cancelled ? tr("Cancelled; nothing was sent or stored") : stored.failure, 1);
            return;
        }
        QString done = tr("Data transfer completed");
        if (!stored.cutWelds.isEmpty())
            done += u'\n' + ImportReport::cutWeldsText(stored.cutWelds);
        // A weld the cloud holds otherwise than the store: both are kept, and
        // said so.
        if (before && stored.machine)
            cloudDifferingWelds = CloudExchange::differingCopies(before->text(), text, stored.machine->text());
        if (!cloudDifferingWelds.isEmpty())
            done += u'\n' + CloudExchange::differingCopiesText(cloudDifferingWelds);
        const int now = stored.machine ? stored.machine->weldCount() : stored.weldsBefore;
        setCloudTransferResult(tr("Got %n welds, %1 new", nullptr, got).arg(now - stored.weldsBefore) + u'\n'
                               + ImportReport::heldText(now));
        endCloudExchange(done, 2);
    });
}

// The upload has reached the cloud, and the store holds what was sent; the
// members that only repeated a weld went in the same write.
void MainContent::uploadFinished()
{
    const int sent = WelderText::weldCount(uploadText);
    QString result = cloudWeldsBefore >= 0 ? tr("Sent %n welds; the cloud had %1", nullptr, sent).arg(cloudWeldsBefore)
                                           : tr("Sent %n welds", nullptr, sent);
    for (auto it = uploadSent.begin(); it != uploadSent.end(); ++it) {
        if (it->isNull())
            cloudRemovedMembers << it.key();
    }
    if (!cloudRemovedMembers.isEmpty())
        result += QStringLiteral("; ")
                + tr("removed %n copies of welds that the cloud held twice", nullptr, cloudRemovedMembers.size());
    setCloudTransferResult(result);
    uploadText.clear();
    endCloudExchange(tr("Data transfer completed"), 2);
}

void MainContent::uploadMerged(const WelderBytes::Text &stored, const WelderBytes::Text &text, bool countNode)
{
    const CloudExchange::UploadText upload = CloudExchange::mergedForUpload(stored, text);
    if (!upload.refusal.isEmpty()) {
        endCloudExchange(upload.refusal, 1);
        return;
    }
    // The store takes the merged text only once the cloud has accepted it,
    // so a failed upload leaves the store as it was.
    if (upload.merged.bytes != stored.bytes)
        uploadToSave = upload.merged;
    const QString merged = upload.merged.toString();
    if (countNode) {
        countCloudNodeThenPatch(merged);
        return;
    }
    uploadText = merged;
    patch(authToken, merged);
}

void MainContent::onCloudResponseLoginReady(QByteArray data)
{
    if (!isCloudTransferring || !isAwaitedCloudAnswer())
        return;
    cloudRequest = nullptr;

    const CloudExchange::SignInAnswer answer = CloudExchange::readSignInAnswer(data);
    switch (answer.kind) {
    case CloudExchange::SignInAnswer::NoAnswer:
        endCloudExchange(tr("Connection error"), 1, answerFailure(data, CloudExchange::Failure::Unreadable));
        return;
    case CloudExchange::SignInAnswer::Error:
        endCloudExchange(CloudExchange::signInErrorText(answer.code), 1,
                         answerFailure(data, CloudExchange::Failure::HttpStatus));
        return;
    case CloudExchange::SignInAnswer::Token:
        break;
    }
    authToken = answer.token;
    if (authToken.isEmpty()) {
        endCloudExchange(tr("No token id received"), 1);
        return;
    }
    authToken.prepend(QLatin1String("auth="));
    if (!sendOrGet) {
        getHeaderStatus = true;
        getHeader(authToken, activeWelderName);
    } else {
        get(authToken, activeWelderName);
    }
}
