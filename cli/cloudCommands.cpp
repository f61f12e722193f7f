// The cloud exchange of a machine: send and get.

#include "app/mainContent.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/machines.h"
#include "cli/options.h"
#include "cli/outcome.h"
#include "cli/rememberedPassword.h"
#include "cli/wait.h"
#include "cloud/cloudExchange.h"
#include "cloud/cloudFailure.h"
#include "device/welderText.h"
#include "model/machineListModel.h"

#include <QJsonArray>

namespace Cli {

namespace {

// Turns an empty text into JSON null, so that an absent failure name or server code appears as
// null rather than as an empty string.
QJsonValue orNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// Why an exchange failed, in parts (all null when it did not, or failed
// for a reason its status tells whole).
void addFailure(Outcome &outcome, const CloudExchange::Failure &failure)
{
    // Each detail is filled only for its own kind of failure. The HTTP status is set only when the
    // server answered with a refusing status, and the received byte count only when the transfer
    // was cut; otherwise they are null.
    const bool refused = failure.kind == CloudExchange::Failure::HttpStatus;
    const bool cut = failure.kind == CloudExchange::Failure::Cut;
    outcome.more.insert(QStringLiteral("failure"), orNull(failure.name()));
    outcome.more.insert(QStringLiteral("httpStatus"), refused ? QJsonValue(failure.httpStatus) : QJsonValue());
    outcome.more.insert(QStringLiteral("serverError"), orNull(failure.serverCode));
    outcome.more.insert(QStringLiteral("receivedBytes"), cut ? QJsonValue(failure.received) : QJsonValue());
}

// Runs send (download false) or get (download true) for the single named machine. The `finish`
// lambda is the one way out: it records the status, prints the outcome as JSON with --json, else
// as a line on standard output when done or standard error when not, and returns Success or
// Failed.
int cloudCommand(const QCommandLineParser &parser, bool download)
{
    const QString name = parser.positionalArguments().constFirst();
    const bool json = parser.isSet(QStringLiteral("json"));
    Outcome outcome;
    outcome.sourceKey = "machine";
    outcome.source = name;
    outcome.doneKey = download ? "stored" : "sent";
    // A default Failure puts every failure key in the outcome, as null, so JSON printed for an
    // early refusal has the same keys as after an exchange.
    addFailure(outcome, CloudExchange::Failure());
    const auto finish = [&](const QString &status, bool done) {
        outcome.status = status;
        outcome.done = done;
        // A failed outcome also carries its status as the refusal.
        if (!done)
            outcome.refused = status;
        if (json)
            printJson({outcome});
        if (done && !json)
            Console::outLine(outcome.line());
        else if (!done)
            Console::errLine(outcome.line());
        return done ? Success : Failed;
    };
    if (!CloudExchange::isCloudName(name))
        return finish(QCoreApplication::translate("MainContent", "This machine's name cannot be used in the cloud"),
                      false);
    if (!WelderText::isUsableWelderName(name))
        return finish(unknownMachine(name), false);
    // The store is loaded and waited for before the lookup, so `find` sees every stored machine.
    MainContent content;
    content.loadFiles();
    content.waitForLoad();
    const auto *machines = qobject_cast<MachineListModel *>(content.getMachineList());
    const MachinePtr stored = machines->find(name);
    // Get may bring a machine the store does not yet hold, so only send requires a stored one.
    if (!download && !stored)
        return finish(unknownMachine(name), false);
    outcome.machine = name;
    // Welds that cannot all go up are refused before the password is asked.
    if (!download) {
        // Merging the stored bytes with themselves gives the refusal an upload would meet, without
        // contacting the server; an empty refusal means every weld can go up.
        const QString unsendable = CloudExchange::mergedForUpload(stored->bytes(), stored->bytes()).refusal;
        if (!unsendable.isEmpty())
            return finish(unsendable, false);
    }
    // A remembered password first, as the window does; else standard input.
    QString password = RememberedPassword::read(name);
    // Kept so that a wrong remembered password can be forgotten after the exchange.
    const bool remembered = !password.isEmpty();
    if (!remembered)
        password = Console::readSecretLine(tr("Password of %1: ").arg(Console::shown(name)));
    if (password.isEmpty())
        return finish(tr("No password: type it or pipe it into standard input"), false);
    content.setSendOrGet(download);
    Console::Progress progress;
    content.login(password, name);
    // The password is overwritten once login has been handed it, so this copy does not keep its
    // characters.
    password.fill(u'\0');
    // Waits, showing the window's transfer text as progress, until the transfer state is non-zero;
    // the change signal is passed for the wait to look again.
    waitFor(
            &content, [&content] { return content.getIsCloudTransferCompleted() != 0; }, 0, progress,
            [] { return QCoreApplication::translate("WelderPage", "Transferring data..."); },
            &MainContent::isCloudTransferCompletedChanged);
    progress.done();
    const QString status = content.getReadCloudLogMessage();
    const CloudExchange::Failure failure = content.getCloudFailure();
    addFailure(outcome, failure);
    // Only state 2 is handled as success here; any other non-zero state takes the failure path
    // below.
    if (content.getIsCloudTransferCompleted() == 2) {
        if (download) {
            fillStored(outcome, content.getLastStored());
            QJsonArray differing;
            for (const qint64 number : content.getCloudDifferingWelds())
                differing.append(number);
            outcome.more.insert(QStringLiteral("differingWelds"), differing);
        } else {
            outcome.welds = stored->weldCount();
            outcome.detail = content.getCloudTransferResult();
            outcome.more.insert(QStringLiteral("removedMembers"),
                                QJsonArray::fromStringList(content.getCloudRemovedMembers()));
        }
        return finish(status, true);
    }
    // The remembered password is dropped only when the status is exactly the window's translated
    // wrong-password text, so the next run asks for it again.
    if (remembered
        && status == QCoreApplication::translate("MainContent", "An incorrect user password has been entered. Try again"))
        RememberedPassword::forget(name);
    // The window's text, and what the window does not say: the cause.
    const QString cause = failure.cause();
    // A status with a cause reads "status: cause"; without one, the status alone.
    const QString told = cause.isEmpty() ? status : status + QStringLiteral(": ") + cause;
    // For get, the size of the stored machine's bytes is passed, 0 when the store held none.
    return finish(download ? withStoreProblem(told, stored ? stored->bytes().bytes.size() : 0) : told, false);
}

} // namespace

// Get is copied from send, so both take exactly one NAME, the same missing-argument text and the
// --json option; only name, description and run differ.
QVector<Command> cloudCommands()
{
    Command send;
    send.name = "send";
    send.arguments = "NAME";
    send.description = QT_TRANSLATE_NOOP("Cli", "Upload a machine to the cloud. The password comes from the "
                                                "credential store if the window remembered it, else from "
                                                "standard input.");
    send.minArguments = send.maxArguments = 1;
    send.missingArguments = QT_TRANSLATE_NOOP("Cli", "Name one machine");
    send.options = [](QCommandLineParser &p) { addJsonOption(p); };
    send.run = [](const QCommandLineParser &parser) { return cloudCommand(parser, false); };

    Command get = send;
    get.name = "get";
    get.description = QT_TRANSLATE_NOOP("Cli", "Download a machine from the cloud into the store. The password "
                                               "comes from the credential store if the window remembered it, "
                                               "else from standard input.");
    get.run = [](const QCommandLineParser &parser) { return cloudCommand(parser, true); };
    return {send, get};
}

} // namespace Cli
