/*
 * Backs the QML window as one object. It loads the store's machines through a StoreLoader into a
 * MachineListModel and keeps the state flags the pages bind to. It owns the Bluetooth discovery
 * agent and socket, the serial port, the network watcher and a position source. One set of
 * StoreLoader connections serves two loading modes. The first load adds machines one by one, while
 * a reload (reloading set) gathers them into reloaded and swaps the whole list in at finished.
 * Work on welder text is passed through to WelderText.
 */
#include "app/mainContent.h"

#include "app/appConfig.h"
#include "app/shareUtils.h"
#include "device/welderText.h"
#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/machineListModel.h"
#include "model/records.h"
#include "store/storeLoader.h"
#include "store/storeWriteQueue.h"

#include <QDate>
#include <QGeoPositionInfoSource>
#include <QLocale>
#include <QNetworkConfigurationManager>
#include <QThread>

MainContent::MainContent(QObject *parent) : QObject(parent)
{
    // Registered so these types can travel through queued signal connections, which need them
    // known to the meta-type system.
    qRegisterMetaType<QList<QUrl>>();
    qRegisterMetaType<QBluetoothDeviceInfo>();
    qRegisterMetaType<QBluetoothDeviceDiscoveryAgent::Error>();
    qRegisterMetaType<QBluetoothSocket::SocketError>();
    qRegisterMetaType<QSerialPort::SerialPortError>();

    // The cloud address and key are copied out of the configuration once here; the setters further
    // down change only the copies.
    config = AppConfig::load();
    programName = QStringLiteral("Fusora");
    programVersion = QStringLiteral(FUSORA_VERSION);
    // __DATE__ pads a one-digit day with a space, and simplified() below collapses it so the "MMM
    // d yyyy" format matches. The en_US locale keeps the month names English under any system
    // language. A date that does not parse ends as an empty string.
    buildDate = QStringLiteral(__DATE__);
    cloudProjectUrl = config.cloudProjectUrl;
    cloudProjectKey = config.cloudProjectKey;

    // Set before the loader exists, so the flag is already up when the first progress arrives.
    setIsInitialLoadingFiles(true);

    machineList = new MachineListModel(this);
    storeLoader = new StoreLoader(this);
    renewCheckSetup();
    connect(storeLoader, &StoreLoader::machineLoaded, this,
            [this](const MachinePtr &machine) {
                // During a reload the machines are held back, so the list switches at once at
                // finished instead of emptying and refilling.
                if (reloading)
                    reloaded.append(machine);
                else
                    machineList->add(machine, false);
            });
    // done and total are stored as given, and one signal tells QML that both changed.
    connect(storeLoader, &StoreLoader::progress, this, [this](int done, int total) {
        loadedFileCount = done;
        storeFileCount = total;
        emit loadProgressChanged();
    });
    connect(storeLoader, &StoreLoader::finished, this, [this] {
        if (!reloading) {
            firstLoadFinished();
            return;
        }
        // The flag is cleared first. The gathered machines then replace the whole list, the
        // changed-welder list is emptied, and filesChanged tells the pages.
        reloading = false;
        machineList->setMachines(reloaded);
        reloaded.clear();
        changedWelderList.clear();
        emit filesChanged();
    });

    // The compiler writes "Mar  9 2021"; keep the date as 2021-03-09.
    buildDate = QLocale(QStringLiteral("en_US"))
                        .toDate(buildDate.simplified(), QStringLiteral("MMM d yyyy"))
                        .toString(Qt::ISODate);

    welderTypeStringList = RecordKeys::welderTypes();
    initErrorMap();
    weldImages.append(QString());

    networkConfigurationManager = new QNetworkConfigurationManager(this);
    connect(networkConfigurationManager, &QNetworkConfigurationManager::onlineStateChanged,
            this, &MainContent::networkStateChanged);

    discoveryAgent = new QBluetoothDeviceDiscoveryAgent(this);
    // Low-energy scans stop after 10000 ms, that is 10 seconds.
    discoveryAgent->setLowEnergyDiscoveryTimeout(10000);
    connect(discoveryAgent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered,
            this, &MainContent::captureBluetoothDeviceProperties);
    connect(discoveryAgent, &QBluetoothDeviceDiscoveryAgent::finished,
            this, &MainContent::bluetoothSearchingFinished);
    // The error handlers run as direct connections, in the emitting thread and before the emit
    // returns.
    connect(discoveryAgent,
            QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(&QBluetoothDeviceDiscoveryAgent::error),
            this, [this](QBluetoothDeviceDiscoveryAgent::Error error) {
                bluetoothSearchingErrorOccurred(error);
            }, Qt::DirectConnection);
    connect(discoveryAgent, &QBluetoothDeviceDiscoveryAgent::canceled,
            this, &MainContent::bluetoothSearchingCanceled);

    bluetoothSocket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
    connect(bluetoothSocket, &QBluetoothSocket::connected,
            this, &MainContent::bluetoothConnectionEstablished);
    connect(bluetoothSocket, &QBluetoothSocket::disconnected,
            this, &MainContent::bluetoothConnectionInterrupted);
    connect(bluetoothSocket, &QBluetoothSocket::readyRead,
            this, &MainContent::bluetoothSocketReadyToRead);
    connect(bluetoothSocket, QOverload<QBluetoothSocket::SocketError>::of(&QBluetoothSocket::error),
            this, [this](QBluetoothSocket::SocketError error) {
                bluetoothConnectionErrorOccurred(error);
            }, Qt::DirectConnection);

    localDevice = new QBluetoothLocalDevice(this);

    serialPort = new QSerialPort(this);
    connect(serialPort, &QSerialPort::readyRead, this, &MainContent::serialPortReadyToRead);
    connect(serialPort, &QSerialPort::errorOccurred,
            this, [this](QSerialPort::SerialPortError error) {
                serialConnectionErrorOccurred(error);
            }, Qt::DirectConnection);

    shareUtils = new ShareUtils(this);

    // wasBluetoothOn is copied after the check, so both start with the same value.
    checkBluetoothActivation();
    wasBluetoothOn = isBluetoothOn;
}

// Queued checks are dropped before the running check is waited for and deleted. The position
// source, made without a parent in checkGPSAvailability, is deleted here by hand.
MainContent::~MainContent()
{
    // A write under way ends first (a wait for a lock is given up); its
    // outcome is not handed over any more.
    delete writes;
    writes = nullptr;
    delete storeLoader; // stops a load that still runs
    storeLoader = nullptr;
    pendingChecks.clear();
    if (checker) {
        checker->wait();
        delete checker;
    }
    delete positionSource;
}

// Welder text ----------------------------------------------------------------

void MainContent::unescapeWelderText(QString &text) const
{
    WelderText::unescape(text);
}

QString MainContent::validateWelderText(const QString &text) const
{
    return WelderText::validate(text);
}

QString MainContent::welderNameFromText(const QString &text) const
{
    return WelderText::welderName(text);
}

QString MainContent::findStoredWelderText(const QString &welderName) const
{
    // Waits for the store load so the lookup sees every machine, which blocks until the loader is
    // done; an unknown name gives an empty string.
    storeLoader->wait();
    const MachinePtr machine = machineList->find(welderName);
    return machine ? machine->text() : QString();
}

QString MainContent::mergeWelderText(const QString &storedText, const QString &newText) const
{
    return WelderText::merge(storedText, newText);
}

void MainContent::sortWeldLines(QStringList &lines) const
{
    WelderText::sortWeldLines(lines);
}

// Model ----------------------------------------------------------------------

void MainContent::addWelderToList(const QString &text)
{
    machineList->add(MachinePtr::create(text), !isFirstLoad);
}

void MainContent::initErrorMap()
{
    // Every table from the catalogue is copied into errorMap under its own key.
    const QVariantMap tables = ErrorCatalogue::build();
    for (auto it = tables.constBegin(); it != tables.constEnd(); ++it)
        errorMap.insert(it.key(), it.value());
}

QString MainContent::getErrorText(QString errorNr, QString welderType)
{
    return ErrorCatalogue::errorText(errorMap, errorNr, welderType);
}

QVariantMap MainContent::getCoordinates(QString latitude, QString latitudeType,
                                        QString longitude, QString longitudeType)
{
    return Coordinates::toDecimalDegrees(latitude, latitudeType, longitude, longitudeType);
}

// Network and positioning ------------------------------------------------------

void MainContent::checkInternetConnection()
{
    // Reads the online state on demand; changes in between arrive through networkStateChanged.
    setIsWebConnected(networkConfigurationManager->isOnline());
}

void MainContent::checkGPSAvailability()
{
    // createDefaultSource returns null when no positioning source is available, and the previous
    // source and isGPSValid then stay as they were. A new source replaces and deletes the old one,
    // and the validity comes from its error state.
    QGeoPositionInfoSource *source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    if (!source)
        return;
    delete positionSource;
    positionSource = source;
    setIsGPSValid(positionSource->error() == QGeoPositionInfoSource::NoError);
}

// Accessors ------------------------------------------------------------------

#define FUSORA_BOOL_ACCESSORS(Name, member)                                      \
    bool MainContent::get##Name() const { return member; }                       \
    void MainContent::set##Name(bool value)                                      \
    {                                                                            \
        member = value;                                                          \
        emit member##Changed();                                                  \
    }

// Each expanded setter stores the value and emits its change signal even when the value is the
// same, so QML bindings rerun on every set.
FUSORA_BOOL_ACCESSORS(IsInitialLoadingFiles, isInitialLoadingFiles)
FUSORA_BOOL_ACCESSORS(IsDeviceListEmpty, isDeviceListEmpty)
FUSORA_BOOL_ACCESSORS(IsBusy, isBusy)
FUSORA_BOOL_ACCESSORS(IsWebConnected, isWebConnected)
FUSORA_BOOL_ACCESSORS(IsBluetoothValid, isBluetoothValid)
FUSORA_BOOL_ACCESSORS(IsBluetoothOn, isBluetoothOn)
FUSORA_BOOL_ACCESSORS(IsBluetoothSearching, isBluetoothSearching)
FUSORA_BOOL_ACCESSORS(IsBluetoothConnecting, isBluetoothConnecting)
FUSORA_BOOL_ACCESSORS(IsBluetoothConnected, isBluetoothConnected)
FUSORA_BOOL_ACCESSORS(IsGPSValid, isGPSValid)
FUSORA_BOOL_ACCESSORS(IsGPSOn, isGPSOn)
FUSORA_BOOL_ACCESSORS(IsSerialOpened, isSerialOpened)
FUSORA_BOOL_ACCESSORS(IsSearchingError, isSearchingError)
FUSORA_BOOL_ACCESSORS(IsConnectionError, isConnectionError)
FUSORA_BOOL_ACCESSORS(IsDataTransferCompleted, isDataTransferCompleted)
FUSORA_BOOL_ACCESSORS(IsCloudTransferring, isCloudTransferring)
FUSORA_BOOL_ACCESSORS(IsPdfLoading, isPdfLoading)

#undef FUSORA_BOOL_ACCESSORS

QStringList MainContent::getBluetoothDevices() const { return bluetoothDevices; }

void MainContent::setBluetoothDevices(const QStringList &value)
{
    // Skips only a list sharing the same data as the stored one; an equal list built separately is
    // still stored and signalled.
    if (value.isSharedWith(bluetoothDevices))
        return;
    bluetoothDevices = value;
    emit bluetoothDeviceCaptured();
}

QStringList MainContent::getSerialDevices() const { return serialDevices; }

void MainContent::setSerialDevices(const QStringList &value)
{
    if (value.isSharedWith(serialDevices))
        return;
    serialDevices = value;
    emit serialDeviceCaptured();
}

QString MainContent::getReadDataLogMessage() const { return readDataLogMessage; }

void MainContent::setReadDataLogMessage(const QString &value)
{
    readDataLogMessage = value;
    emit readDataLogMessageChanged();
}

QString MainContent::getReadCloudLogMessage() const { return readCloudLogMessage; }

void MainContent::setReadCloudLogMessage(const QString &value)
{
    readCloudLogMessage = value;
    emit readCloudLogMessageChanged();
}

int MainContent::getIsCloudTransferCompleted() const { return isCloudTransferCompleted; }

// Stores the outcome, signals it and clears isCloudTransferring, so reporting an outcome always
// ends the transferring state.
void MainContent::setIsCloudTransferCompleted(int value)
{
    isCloudTransferCompleted = value;
    emit isCloudTransferCompletedChanged();
    setIsCloudTransferring(false);
}

// Built when asked for: the pages read the machine list and their machine's
// models instead.
QVariantList MainContent::getWelderList() const
{
    // Waits for the running load first, so the list holds every machine's map; each call builds
    // the list anew.
    storeLoader->wait();
    QVariantList list;
    list.reserve(machineList->totalCount());
    for (const MachinePtr &machine : machineList->machines())
        list.append(machine->welderMap());
    return list;
}

void MainContent::setWelderList(const QVariantList &value)
{
    // Replaces every machine with one made from each map's "file" value; a map without that value
    // gives an empty string to MachinePtr::create.
    storeLoader->wait();
    QVector<MachinePtr> machines;
    for (const QVariant &welder : value)
        machines.append(MachinePtr::create(welder.toMap().value(QStringLiteral("file")).toString()));
    machineList->setMachines(machines);
}

QStringList MainContent::getWelderTypeStringList() const { return welderTypeStringList; }

void MainContent::setWelderTypeStringList(const QStringList &value)
{
    // A plain store with no change signal; the shared-data check only saves a copy of the same
    // list.
    if (!value.isSharedWith(welderTypeStringList))
        welderTypeStringList = value;
}

// These setters store the value and emit no signal.
bool MainContent::getGetHeaderStatus() const { return getHeaderStatus; }
void MainContent::setGetHeaderStatus(bool value) { getHeaderStatus = value; }
bool MainContent::getWasBluetoothOn() const { return wasBluetoothOn; }
void MainContent::setWasBluetoothOn(bool value) { wasBluetoothOn = value; }

QStringList MainContent::getChangedWelderList() const { return changedWelderList; }

void MainContent::setChangedWelderList(const QStringList &value)
{
    if (!value.isSharedWith(changedWelderList))
        changedWelderList = value;
}

QString MainContent::getActiveWelderName() const { return activeWelderName; }
void MainContent::setActiveWelderName(const QString &value) { activeWelderName = value; }
bool MainContent::getSendOrGet() const { return sendOrGet; }
void MainContent::setSendOrGet(bool value) { sendOrGet = value; }
QString MainContent::getCurrentLanguage() const { return currentLanguage; }
void MainContent::setCurrentLanguage(const QString &value) { currentLanguage = value; }

QStringList MainContent::getLanguageList() const { return languageList; }

void MainContent::setLanguageList(const QStringList &value)
{
    if (!value.isSharedWith(languageList))
        languageList = value;
}

// The cloud values start as copies from the configuration; setting them changes only these
// members, not config or the settings file.
QString MainContent::getCloudProjectUrl() const { return cloudProjectUrl; }
void MainContent::setCloudProjectUrl(const QString &value) { cloudProjectUrl = value; }
QString MainContent::getCloudProjectKey() const { return cloudProjectKey; }
void MainContent::setCloudProjectKey(const QString &value) { cloudProjectKey = value; }
QString MainContent::getProgramName() const { return programName; }
void MainContent::setProgramName(const QString &value) { programName = value; }
QString MainContent::getProgramVersion() const { return programVersion; }
void MainContent::setProgramVersion(const QString &value) { programVersion = value; }
QString MainContent::getBuildDate() const { return buildDate; }
void MainContent::setBuildDate(const QString &value) { buildDate = value; }
