#pragma once

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>

#include "app/appConfig.h"
#include "cloud/cloudFailure.h"
#include "model/checkProfiles.h"
#include "model/machine.h"
#include "store/importReport.h"

class Firebase;
class MachineListModel;
class SiteIndex;
class SiteListModel;
class StoreLoader;
class StoreWatcher;
class PasswordStore;
class ReportJob;
class QNetworkAccessManager;
class QNetworkConfigurationManager;
class QNetworkReply;
class QThread;
class QGeoPositionInfoSource;
class ShareUtils;
class StoreWriteQueue;
class TransferProgress;
class WeldExportJob;
class QTranslator;
namespace StoreWriter {
struct Outcome;
}

// The one object through which the interface reaches the program. It holds
// the state the pages show, owns the device and network objects, and offers
// every operation as a slot; the work itself is done by the units of the
// device, store, model, report and cloud folders.
class MainContent : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QStringList bluetoothDevices READ getBluetoothDevices WRITE setBluetoothDevices NOTIFY bluetoothDeviceCaptured)
    Q_PROPERTY(QStringList serialDevices READ getSerialDevices WRITE setSerialDevices NOTIFY serialDeviceCaptured)
    Q_PROPERTY(QString readDataLogMessage READ getReadDataLogMessage WRITE setReadDataLogMessage NOTIFY readDataLogMessageChanged)
    Q_PROPERTY(QString readCloudLogMessage READ getReadCloudLogMessage WRITE setReadCloudLogMessage NOTIFY readCloudLogMessageChanged)
    Q_PROPERTY(bool isInitialLoadingFiles READ getIsInitialLoadingFiles WRITE setIsInitialLoadingFiles NOTIFY isInitialLoadingFilesChanged)
    Q_PROPERTY(bool isDeviceListEmpty READ getIsDeviceListEmpty WRITE setIsDeviceListEmpty NOTIFY isDeviceListEmptyChanged)
    Q_PROPERTY(bool isBusy READ getIsBusy WRITE setIsBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool isWebConnected READ getIsWebConnected WRITE setIsWebConnected NOTIFY isWebConnectedChanged)
    Q_PROPERTY(bool isBluetoothValid READ getIsBluetoothValid WRITE setIsBluetoothValid NOTIFY isBluetoothValidChanged)
    Q_PROPERTY(bool isBluetoothOn READ getIsBluetoothOn WRITE setIsBluetoothOn NOTIFY isBluetoothOnChanged)
    Q_PROPERTY(bool isBluetoothSearching READ getIsBluetoothSearching WRITE setIsBluetoothSearching NOTIFY isBluetoothSearchingChanged)
    Q_PROPERTY(bool isBluetoothConnecting READ getIsBluetoothConnecting WRITE setIsBluetoothConnecting NOTIFY isBluetoothConnectingChanged)
    Q_PROPERTY(bool isBluetoothConnected READ getIsBluetoothConnected WRITE setIsBluetoothConnected NOTIFY isBluetoothConnectedChanged)
    Q_PROPERTY(bool isGPSValid READ getIsGPSValid WRITE setIsGPSValid NOTIFY isGPSValidChanged)
    Q_PROPERTY(bool isGPSOn READ getIsGPSOn WRITE setIsGPSOn NOTIFY isGPSOnChanged)
    Q_PROPERTY(bool isSerialOpened READ getIsSerialOpened WRITE setIsSerialOpened NOTIFY isSerialOpenedChanged)
    Q_PROPERTY(bool isSearchingError READ getIsSearchingError WRITE setIsSearchingError NOTIFY isSearchingErrorChanged)
    Q_PROPERTY(bool isConnectionError READ getIsConnectionError WRITE setIsConnectionError NOTIFY isConnectionErrorChanged)
    Q_PROPERTY(bool isDataTransferCompleted READ getIsDataTransferCompleted WRITE setIsDataTransferCompleted NOTIFY isDataTransferCompletedChanged)
    Q_PROPERTY(bool isCloudTransferring READ getIsCloudTransferring WRITE setIsCloudTransferring NOTIFY isCloudTransferringChanged)
    Q_PROPERTY(int isCloudTransferCompleted READ getIsCloudTransferCompleted WRITE setIsCloudTransferCompleted NOTIFY isCloudTransferCompletedChanged)
    Q_PROPERTY(bool isPdfLoading READ getIsPdfLoading WRITE setIsPdfLoading NOTIFY isPdfLoadingChanged)
    Q_PROPERTY(QVariantList welderList READ getWelderList WRITE setWelderList NOTIFY filesChanged)
    // The outcome of the last export (saveWelder), for the welder page.
    Q_PROPERTY(QString saveDataLogMessage READ getSaveDataLogMessage WRITE setSaveDataLogMessage NOTIFY saveDataLogMessageChanged)
    // Welder files to import through the read page: those named on the
    // command line (app/launchFiles) and those another start handed over
    // (openFiles); the window takes them (takeFilesToOpen) when it can.
    Q_PROPERTY(QList<QUrl> filesToOpen READ getFilesToOpen WRITE setFilesToOpen NOTIFY filesToOpenChanged)
    Q_PROPERTY(QString mapUserAgent READ getMapUserAgent CONSTANT)
    Q_PROPERTY(QString mapTileServer READ getMapTileServer CONSTANT)
    Q_PROPERTY(bool isPasswordStoreAvailable READ getIsPasswordStoreAvailable NOTIFY isPasswordStoreAvailableChanged)
    // The outcome of every file of the last import of several files (empty
    // after a single file or a transfer from a machine).
    Q_PROPERTY(QString importReport READ getImportReport NOTIFY importReportChanged)
    // The stored machines as the home list shows them (sorted by name,
    // searchable); the store's own order is that of welderList.
    Q_PROPERTY(QObject *machineList READ getMachineList CONSTANT)
    // The construction sites of the stored machines as the Sites page
    // lists them (app/mainContentSites.cpp).
    Q_PROPERTY(QObject *siteList READ getSiteList CONSTANT)
    // The first load's progress: files read and files found in the folder.
    Q_PROPERTY(int loadedFileCount READ getLoadedFileCount NOTIFY loadProgressChanged)
    Q_PROPERTY(int storeFileCount READ getStoreFileCount NOTIFY loadProgressChanged)
    // A transfer from a machine as the read page follows it: the hint to
    // start the machine's data output once the link is up, then the bytes
    // and welds received so far (device/transferProgress); and its result,
    // the machine with its welds received and new (empty unless the last
    // transfer was stored).
    Q_PROPERTY(QString transferProgress READ getTransferProgress NOTIFY transferProgressChanged)
    Q_PROPERTY(QString transferResult READ getTransferResult NOTIFY transferResultChanged)
    // Bytes of a transfer from a machine have arrived and its end has not:
    // leaving the read page now would lose them.
    Q_PROPERTY(bool isTransferUnderway READ getIsTransferUnderway NOTIFY isTransferUnderwayChanged)
    // What the last cloud exchange moved ("Sent 50 welds; the cloud had
    // 38", "Got 30 welds, 5 new"); empty after a failure.
    Q_PROPERTY(QString cloudTransferResult READ getCloudTransferResult NOTIFY cloudTransferResultChanged)
    // The weld page's map: false once the tile at the weld's position could
    // not be fetched (checkMapTiles). The page then shows "No Internet
    // connection" and "Try again" in the map's place, and the weld report
    // prints "Map not available" instead of a picture.
    Q_PROPERTY(bool isMapAvailable READ getIsMapAvailable NOTIFY isMapAvailableChanged)
    // The machine removed last, while its removal can be undone (empty
    // otherwise).
    Q_PROPERTY(QString removedWelderName READ getRemovedWelderName NOTIFY removedWelderNameChanged)
    // The last report (app/mainContentReports.cpp): "path" of the file,
    // "written" (whether it could be written), "viewerOpened" (whether a
    // PDF viewer was started), "copyName" (the name a copy is offered
    // under) and "copyPath" (where the last copy of it went); empty before
    // the first report.
    Q_PROPERTY(QVariantMap lastReport READ getLastReport NOTIFY lastReportChanged)
    // The machine whose lock a write of the store waits for, held by another
    // Fusora window or fusora-cli (empty while no write waits); the window
    // says so and offers Cancel (cancelStoreWait).
    Q_PROPERTY(QString storeWaitMachine READ getStoreWaitMachine NOTIFY storeWaitMachineChanged)
    // Whether the last transfer from a machine or import stored anything
    // (false also before the first).
    Q_PROPERTY(bool isLastReadStored READ getIsLastReadStored NOTIFY isLastReadStoredChanged)
    // An export of welds as CSV or JSON is being written (exportWelds).
    Q_PROPERTY(bool isExporting READ getIsExporting NOTIFY isExportingChanged)
    // A long report on its way (the table and site reports, drawn on a
    // thread of their own): the pages done, of how many (0 while they are
    // being counted).
    Q_PROPERTY(int reportPagesDone READ getReportPagesDone NOTIFY reportProgressChanged)
    Q_PROPERTY(int reportPageCount READ getReportPageCount NOTIFY reportProgressChanged)
    // The weld check's profiles, as a choice offers them: [{"id", "name"
    // (translated), "guideline" (bool: it checks against a guideline's
    // tables)}], "Required values" first (app/mainContentCheck.cpp).
    Q_PROPERTY(QVariantList checkProfiles READ getCheckProfiles NOTIFY weldCheckChanged)
    // Why the user's profile file (weld-check.json in the configuration
    // folder) could not be read, empty when it was read or there is none.
    Q_PROPERTY(QString checkProfileFileError READ getCheckProfileFileError NOTIFY weldCheckChanged)

public:
    // The outcome of a write of the store (createEmptyMachine and its
    // signal, removeWelderFile, undoRemoval, mergeRemoved): UnderWay while
    // the write runs on the writer's thread (writeInBackground).
    enum WriteResult { UnderWay = -1, Failed = 0, Done = 1, Existed = 2, Cancelled = 3 };

    explicit MainContent(QObject *parent = nullptr);
    ~MainContent() override;

    // Welder text operations (device/welderText).
    void unescapeWelderText(QString &text) const;
    QString validateWelderText(const QString &text) const;
    QString welderNameFromText(const QString &text) const;
    QString findStoredWelderText(const QString &welderName) const;
    QString mergeWelderText(const QString &storedText, const QString &newText) const;
    void sortWeldLines(QStringList &lines) const;

    // Store (store/).
    bool saveWelderText(const QString &text);
    QString readWelderFile(const QString &path) const;
    bool writeTextFile(const QString &path, const QString &text, const QString &extension) const;

    // Model (model/).
    void addWelderToList(const QString &text);
    QVariantMap getErrorMap() const { return errorMap; }
    QVariantList getWeldImages() const { return weldImages; }
    QVariantList getWelderImages() const { return welderImages; }
    bool getIsFirstLoad() const { return isFirstLoad; }
    QString getReceivedText() const { return receivedText; }
    QString getAuthToken() const { return authToken; }
    QList<QUrl> getFilesToOpen() const { return filesToOpen; }
    void setFilesToOpen(const QList<QUrl> &value);
    // The files to open, which are then no longer waiting.
    Q_INVOKABLE QList<QUrl> takeFilesToOpen();

    // Cloud: the time limit of every cloud request in milliseconds (30 s
    // unless changed; a request without an answer by then fails).
    int getCloudTimeout() const { return cloudTimeout; }
    void setCloudTimeout(int milliseconds) { cloudTimeout = milliseconds; }

    QString getSaveDataLogMessage() const;
    void setSaveDataLogMessage(const QString &value);

    // The index of the construction sites over the stored machines, made
    // when it is first asked for and kept up to date with them.
    SiteIndex *getSiteIndex();

    // What the weld check runs with now: the profiles, the user's choice of
    // profile per machine and per site, and the time it judges dates by.
    WeldCheck::SetupPtr getCheckSetup() const { return checkSetup; }

signals:
    void onSearchCompleted();
    void bluetoothDeviceCaptured();
    void serialDeviceCaptured();
    void readDataLogMessageChanged();
    void readCloudLogMessageChanged();
    void isInitialLoadingFilesChanged();
    void isDeviceListEmptyChanged();
    void isBusyChanged();
    void isBluetoothValidChanged();
    void isBluetoothOnChanged();
    void isBluetoothSearchingChanged();
    void isBluetoothConnectingChanged();
    void isBluetoothConnectedChanged();
    void isGPSValidChanged();
    void isGPSOnChanged();
    void isSerialOpenedChanged();
    void isSearchingErrorChanged();
    void isConnectionErrorChanged();
    void isWebConnectedChanged();
    void isDataTransferCompletedChanged();
    void isCloudTransferringChanged();
    void isCloudTransferCompletedChanged();
    void isPdfLoadingChanged();
    void filesChanged();
    void saveDataLogMessageChanged();
    void isPasswordStoreAvailableChanged();
    // A remembered password could not be read (gone, or no credential
    // store): the page asks for it.
    void rememberedPasswordMissing(QString welderName);
    // The end of rememberCloudPassword: whether the password is now kept.
    void cloudPasswordRemembered(QString welderName, bool remembered);
    // Sent once per run, when the credential store first turns out to be
    // missing or locked.
    void passwordStoreUnavailable();
    void importReportChanged();
    void loadProgressChanged();
    void transferProgressChanged();
    void transferResultChanged();
    void isTransferUnderwayChanged();
    void cloudTransferResultChanged();
    void isMapAvailableChanged();
    void removedWelderNameChanged();
    void folderChosen(QString purpose, QUrl folder);
    void filesToOpenChanged();
    // A stored machine changed (saved by this program, or changed in the
    // folder by another process), or another process removed it.
    void storedMachineChanged(QString welderName);
    void storedMachineRemoved(QString welderName);
    // Another start of the program handed its files over (openFiles): the
    // window comes to the front and imports them.
    void filesHandedOver();
    void lastReportChanged();
    void storeWaitMachineChanged();
    void isLastReadStoredChanged();
    // The outcome of createEmptyMachine (WriteResult: Failed, Done, Existed,
    // Cancelled) and the reason of a failure; of removeWelderFile (Failed,
    // Done, Cancelled) with what the removal kept where; of undoRemoval
    // (Failed, Done, Cancelled, or Existed: another program stored the
    // machine again since, and mergeRemoved can take the removed copy into
    // it); of mergeRemoved (Failed, Done, Cancelled) and the reason of a
    // failure.
    void emptyMachineCreated(int result, QString detail);
    void welderFileRemoved(int result, QString detail);
    void removalUndone(int result);
    void removedMerged(int result, QString failure);
    void isExportingChanged();
    // An export has ended: whether the file was written, and what to show.
    void weldsExported(bool written, QString message);
    void reportProgressChanged();
    // The weld check's profiles or the user's choice changed, and every
    // stored machine has been checked again: lists and pages ask again.
    void weldCheckChanged();

public slots:
    // Cloud exchange.
    void patch(QString authToken, QString welderFile);
    void get();
    void get(QString authToken, QString welderName);
    void getHeader(QString authToken, QString welderName);
    void login(QString password, QString welderName);
    void networkStateChanged(bool isOnline);
    void onCloudResponseReady(QByteArray data);
    void onCloudResponseLoginReady(QByteArray data);

    // Bluetooth link.
    void onBluetoothSearchButtonClicked();
    void onBluetoothConnectButtonClicked(QString bluetoothDeviceInfo);
    void captureBluetoothDeviceProperties(QBluetoothDeviceInfo device);
    void checkInternetConnection();
    void checkBluetoothAvailability();
    void checkBluetoothActivation();
    void checkGPSAvailability();
    void bluetoothSearchingFinished();
    void bluetoothSearchingErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error);
    void bluetoothStopSearching();
    void bluetoothConnectionEstablished();
    void bluetoothConnectionInterrupted();
    void bluetoothConnectionErrorOccurred(QBluetoothSocket::SocketError error);
    void bluetoothSearchingCanceled();
    void bluetoothSocketReadyToRead();
    void bluetoothDisconnect();
    void bluetoothTurnOff();

    // Serial link.
    void onSerialSearchButtonClicked();
    void onSerialConnectButtonClicked(QString serialDeviceInfo);
    void serialConnectionErrorOccurred(QSerialPort::SerialPortError error);
    void serialPortReadyToRead();
    void serialDisconnect();

    // Store.
    void loadFiles();
    void createDir(QString directory);

    // Reports.
    void createWelderTableReport(QVariantMap welderData, QVariantList weldsModel, QString errorSign, bool extended);
    void createWelderTableReport(QVariantMap welderData, QVariantList weldsModel, QString errorSign);
    void createWeldReport(QVariantMap weldData, QString welderName, QString welderType, int timeMultip);
    void addWelderImages(QVariant image, int index);
    void addWeldImages(QVariant image, int index);

    // Store.
    int createEmptyMachine(QString welderType, QString machineType, QString machineNr, QString configNr);
    int removeWelderFile(QString welderFileName);
    void saveWeldersFromFiles(QList<QUrl> filesList);
    bool saveWelder(QString path, QString header, QVariantList weldsList);
    QString encryptFile(QString file);
    QString decryptFile(QString file);

    // Model.
    void initErrorMap();
    QVariantMap getCoordinates(QString latitude, QString latitudeType, QString longitude, QString longitudeType);

    // Accessors.
    QStringList getBluetoothDevices() const;
    void setBluetoothDevices(const QStringList &value);
    QStringList getSerialDevices() const;
    void setSerialDevices(const QStringList &value);
    QString getReadDataLogMessage() const;
    void setReadDataLogMessage(const QString &value);
    QString getReadCloudLogMessage() const;
    void setReadCloudLogMessage(const QString &value);
    bool getIsInitialLoadingFiles() const;
    void setIsInitialLoadingFiles(bool value);
    bool getIsDeviceListEmpty() const;
    void setIsDeviceListEmpty(bool value);
    bool getIsBusy() const;
    void setIsBusy(bool value);
    bool getIsWebConnected() const;
    void setIsWebConnected(bool value);
    bool getIsBluetoothValid() const;
    void setIsBluetoothValid(bool value);
    bool getIsBluetoothOn() const;
    void setIsBluetoothOn(bool value);
    bool getIsBluetoothSearching() const;
    void setIsBluetoothSearching(bool value);
    bool getIsBluetoothConnecting() const;
    void setIsBluetoothConnecting(bool value);
    bool getIsBluetoothConnected() const;
    void setIsBluetoothConnected(bool value);
    bool getIsGPSValid() const;
    void setIsGPSValid(bool value);
    bool getIsGPSOn() const;
    void setIsGPSOn(bool value);
    bool getIsSerialOpened() const;
    void setIsSerialOpened(bool value);
    bool getIsSearchingError() const;
    void setIsSearchingError(bool value);
    bool getIsConnectionError() const;
    void setIsConnectionError(bool value);
    bool getIsDataTransferCompleted() const;
    void setIsDataTransferCompleted(bool value);
    bool getIsCloudTransferring() const;
    void setIsCloudTransferring(bool value);
    int getIsCloudTransferCompleted() const;
    void setIsCloudTransferCompleted(int value);
    bool getIsPdfLoading() const;
    void setIsPdfLoading(bool value);
    QVariantList getWelderList() const;
    void setWelderList(const QVariantList &value);

    QStringList getWelderTypeStringList() const;
    void setWelderTypeStringList(const QStringList &value);
    bool getGetHeaderStatus() const;
    void setGetHeaderStatus(bool value);
    bool getWasBluetoothOn() const;
    void setWasBluetoothOn(bool value);
    QStringList getChangedWelderList() const;
    void setChangedWelderList(const QStringList &value);
    QString getActiveWelderName() const;
    void setActiveWelderName(const QString &value);
    bool getSendOrGet() const;
    void setSendOrGet(bool value);
    QString getCurrentLanguage() const;
    void setCurrentLanguage(const QString &value);
    QStringList getLanguageList() const;
    void setLanguageList(const QStringList &value);
    QString getCloudProjectUrl() const;
    void setCloudProjectUrl(const QString &value);
    QString getCloudProjectKey() const;
    void setCloudProjectKey(const QString &value);
    QString getProgramName() const;
    void setProgramName(const QString &value);
    QString getProgramVersion() const;
    void setProgramVersion(const QString &value);
    QString getBuildDate() const;
    void setBuildDate(const QString &value);

    QString getErrorText(QString errorNr, QString welderType);

    // The welder page's weld table: a list model of one machine's welds
    // (owned by the caller) and the weld filter applied to it. A welder map
    // without "Welds" stands for the stored machine of its name, whose welds
    // are then read from the store's own copy.
    QObject *createWeldList(QVariantMap welderData);
    void filterWeldList(QObject *weldList, QVariantMap criteria);

    // Construction sites across the stored machines (app/mainContentSites.cpp):
    // a site's weld table (owned by the caller; empty for an unknown site),
    // its filter (the welder page's criteria and "machine", a machine's
    // name), and the site report of its shown welds ("SiteReport.pdf").
    QObject *getSiteList();
    QObject *createSiteWeldList(QString siteName);
    void filterSiteWeldList(QObject *siteWeldList, QVariantMap criteria);
    // Whether a site's weld table still holds the site's welds as the
    // stored machines have them (false for no table).
    bool isSiteWeldListCurrent(QObject *siteWeldList);
    void createSiteReport(QObject *siteWeldList);

    // Map: the user agent the map sends with its tile requests, and the
    // configured tile address (empty: the map plugin's own tiles).
    QString getMapUserAgent() const;
    QString getMapTileServer() const;
    bool isGpsDataMissing(QString latitude, QString latitudeType, QString longitude, QString longitudeType) const;

    // Remembered cloud passwords (app/mainContentPageHelpers.cpp): the flag
    // welder name + "_RP" in the settings, the password itself only in the
    // credential store.
    bool getIsPasswordStoreAvailable() const { return isPasswordStoreAvailable; }
    bool isCloudPasswordRemembered(QString welderName) const;
    void loginWithRememberedPassword(QString welderName);
    void rememberCloudPassword(QString welderName, QString password);
    void forgetCloudPassword(QString welderName);

    // The read page (app/mainContentStore.cpp): the report of the last
    // import, and a clean start for the page, without the errors, search
    // result and import report of an earlier visit.
    QString getImportReport() const { return importReport; }
    void resetReadState();
    // The same as typed outcomes, for the command line: each file of the
    // last import, and the store's last write (an import's file, a
    // transfer, a download).
    const QVector<ImportReport::Outcome> &getLastImport() const { return lastImport; }
    const ImportReport::Outcome &getLastStored() const { return lastStored; }

    // The store's machines (app/mainContentStore.cpp). loadFiles reads the
    // folder on a thread of its own the first time; waitForLoad blocks until
    // that load has ended. Everything that reads or changes the stored
    // machines waits for it first, so nothing is merged with a store that is
    // only half read.
    QObject *getMachineList() const;
    int getLoadedFileCount() const { return loadedFileCount; }
    int getStoreFileCount() const { return storeFileCount; }
    void waitForLoad();
    // From now on (from the end of the first load, while that runs) the
    // list follows what other processes do to the store's folder
    // (store/storeWatcher); the window asks for it, the command line not.
    void followStore();
    // Files handed over by another start of the program (app/singleWindow).
    void openFiles(QList<QUrl> files);
    // What the welder page needs of a stored machine: its welder map without
    // the welds and the text (empty when no machine has that name).
    QVariantMap welderPageData(QString welderName);
    // A transfer as the read page follows it (app/mainContentDevice.cpp).
    QString getTransferProgress() const { return transferProgress; }
    QString getTransferResult() const { return transferResult; }

    // The folder a file dialog opens in (app/mainContentFolders.cpp): the
    // folder of the files last chosen in a dialog of that purpose, while it
    // exists, else the user's home folder.
    QUrl fileDialogFolder(QString purpose) const;
    void rememberFileDialogFolder(QString purpose, QList<QUrl> files);
    // The import dialog's name filters: first one for every file the
    // program reads, then each kind on its own (app/mainContentStore.cpp).
    QStringList importNameFilters() const;
    // Opens the folder dialog for `purpose` ("export"); the folder the user
    // chooses comes with folderChosen.
    void chooseFolder(QString purpose, QString title);

    // Export (app/mainContentStore.cpp): the file an export of the machine
    // of `header` into `folder` writes (a folder URL or path), and the
    // export itself: 1 saved, 0 failed, 2 not written because the file
    // exists and `replace` is false. saveDataLogMessage names the file.
    QString exportFilePath(QString folder, QString header) const;
    int exportWelder(QString folder, QString header, QVariantList weldsList, bool replace);

    // Removal (app/mainContentStore.cpp): the welds a stored machine holds,
    // and putting the machine removed last back (removalUndone tells
    // whether it went back; Existed: not put back because another program
    // stored the machine again since); then mergeRemoved merges the removed
    // copy into it (removedMerged tells how that went; the copy stays in
    // "Removed"). Both return the WriteResult, UnderWay in the window.
    int weldCountOf(QString welderName);
    int undoRemoval();
    int mergeRemoved();
    QString getRemovedWelderName() const { return removedWelderName; }

    // The store's writes (app/mainContentWrites.cpp). A write may wait for
    // another Fusora window or fusora-cli to finish with its machine (up to
    // the lock's limit): once the window asks for it (writeInBackground),
    // the writes run one after another on a thread of their own and their
    // outcomes come back on this object's thread, so the window never
    // waits; createEmptyMachine and removeWelderFile then return UnderWay
    // and their signals bring the outcome. Otherwise (the command line, the
    // store's tests) each write ends before its slot returns.
    void writeInBackground();
    // Blocks until every write has ended and its outcome has come back.
    void waitForWrites();
    // Gives up the write under way, which waits for a lock: it stores
    // nothing and says so.
    void cancelStoreWait();
    QString getStoreWaitMachine() const;
    bool getIsLastReadStored() const { return isLastReadStored; }

    // Reads the whole store again, as at the start (F5).
    void reloadStore();

    // The window's size, position and maximised state
    // (app/mainContentWindow.cpp): as it was left, fitted on the screens
    // there are now ("x", "y", "width", "height", "maximized").
    QVariantMap windowPlacement(int minimumWidth, int minimumHeight, int defaultWidth, int defaultHeight) const;
    void rememberWindowPlacement(int x, int y, int width, int height, bool maximized);
    // The manual the program ships, as Markdown (F1).
    QString manualText() const;

    // The read page's serial port box: the entry of the port a machine was
    // read from last, -1 when it is not listed.
    int preferredSerialEntry() const;

    // Fetches the map tile at the weld's position (app/mainContentWindow.cpp)
    // and sets isMapAvailable by the answer.
    void checkMapTiles(QString latitude, QString latitudeType, QString longitude, QString longitudeType,
                       int zoom);
    // The same for a place in decimal degrees (a site's map).
    void checkMapTileAt(double latitude, double longitude, int zoom);
    bool getIsMapAvailable() const { return isMapAvailable; }

    // The cloud exchange (app/mainContentCloud.cpp): what it moved, and
    // ending it at the user's wish.
    QString getCloudTransferResult() const { return cloudTransferResult; }
    // The members of the machine's node that the last upload removed, as
    // they repeated a weld it sent under another member.
    QStringList getCloudRemovedMembers() const { return cloudRemovedMembers; }
    // The weld numbers of which the last download kept the cloud's copy
    // beside another stored one.
    QVector<qint64> getCloudDifferingWelds() const { return cloudDifferingWelds; }
    // Why the last exchange failed, beyond its status text.
    CloudExchange::Failure getCloudFailure() const { return cloudFailure; }
    void cancelCloudExchange();
    bool getIsTransferUnderway() const { return isTransferUnderway; }

    // The last report (app/mainContentReports.cpp). A copy of it the user
    // keeps: where the save dialog starts (the folder last saved to, the
    // offered name), the copy itself (false when it could not be written),
    // and the report's folder shown in the file manager (false when none
    // could be started).
    QVariantMap getLastReport() const { return lastReport; }
    QUrl reportCopyUrl() const;
    bool saveReportCopy(QUrl target);
    bool showReportInFolder();
    // The long report on its way: its progress, and its end at the user's
    // wish, with no file of it (isPdfLoading false once it has stopped;
    // before it has started, at once).
    int getReportPagesDone() const { return reportPagesDone; }
    int getReportPageCount() const { return reportPageCount; }
    void cancelReport();

    // The weld check (app/mainContentCheck.cpp): each weld judged against
    // its record's required values and its profile's guideline, beside the
    // machine's own verdict. The findings of a stored machine are worked
    // out once, off the window's thread; the weld lists' "check" role and
    // their filter's "check" criterion read them.
    QVariantList getCheckProfiles() const;
    QString getCheckProfileFileError() const { return checkProfileFileError; }
    // The user's profile for a machine and for a site (an id of
    // checkProfiles; empty: none chosen), kept in the settings. A weld is
    // judged by its site's profile, else its machine's, else by its
    // material. Setting one checks the stored machines again
    // (weldCheckChanged once done).
    QString machineCheckProfile(QString welderName) const;
    void setMachineCheckProfile(QString welderName, QString profileId);
    QString siteCheckProfile(QString siteName) const;
    void setSiteCheckProfile(QString siteName, QString profileId);
    // One weld's check, by the weld map a page holds (a stored machine's
    // weld is found by its number and line; any other weld map is checked
    // as it stands) or by its place in its machine's welds (the lists'
    // "weldIndex" role):
    //   "worst"      "critical", "advisory", "unknown" or "none"
    //   "worstText"  the same as the page writes it, translated
    //   "profile"    the profile's name (translated), "profileId"
    //   "findings"   [FINDING], the weld's own, then those across its
    //                machine's welds that name it
    // FINDING: "check" (id), "severity", "severityText", "value" (number,
    // or the text as written, or null), "valueText", "limit" (text: "≤ 6",
    // "≥ 19", "210 … 230", or empty), "low", "high" (numbers or null),
    // "unit", "rule" (translated), "source" (translated), "welds" (weld
    // numbers a finding across the machine's welds names; empty list else).
    // Empty for an unknown machine or weld.
    QVariantMap weldCheck(QString welderName, QVariantMap weldData);
    QVariantMap weldCheckAt(QString welderName, int weldIndex);
    // What a chart draws beside a butt weld's pressure curve
    // (WeldCheck::curveChart: "step", "levels", "phases", "stretches");
    // empty for other welds.
    QVariantMap weldCurveChart(QString welderName, QVariantMap weldData);
    // A stored machine's check: "welds", "critical", "advisory",
    // "unknown", "none" (welds by their worst finding), "profiles" (the
    // names of the profiles that judged its welds) and "findings" (those
    // across its welds, as FINDING above). Empty for an unknown machine.
    QVariantMap machineCheckSummary(QString welderName);
    // A site's check figures over all its welds (CheckFigures: by worst,
    // per check, per operator, per machine); a site's weld table gives
    // those of its shown welds as its checkFigures.
    QVariantMap siteCheckFigures(QString siteName);

    // The window's export of welds as CSV or JSON (app/mainContentExport.cpp),
    // as fusora-cli export writes them: the shown welds of the welder page's
    // or a site's weld list, or those of `rows` (rows of the list, in that
    // order), into `file` ("csv" or "json"; the separator a CSV's fields
    // get, its captions and verdicts in Polish or English), written on a
    // thread of its own; weldsExported tells the outcome.
    // The file an export is offered under: the list's machine or site, in
    // the folder exported to last.
    bool getIsExporting() const { return weldExport != nullptr; }
    void exportWelds(QObject *weldList, QVariantList rows, QUrl file, QString format, QString separator,
                     bool polish);
    QUrl exportFileUrl(QObject *weldList, QString format) const;
    // A site's weld list of only these rows (every shown row for none), for
    // the report of the rows the user chose; owned by the caller.
    QObject *siteWeldSubset(QObject *siteWeldList, QVariantList rows);

private:
    QString programName;
    QString programVersion;
    QString buildDate;
    QString cloudProjectUrl;
    QString cloudProjectKey;
    QVariantMap errorMap;
    QStringList changedWelderList;
    QVariantList welderImages;
    QVariantList weldImages;
    QStringList bluetoothDevices;
    QStringList serialDevices;
    QStringList welderTypeStringList;
    QString readDataLogMessage;
    QString readCloudLogMessage;
    bool isInitialLoadingFiles = true;
    bool isDeviceListEmpty = false;
    bool getHeaderStatus = false;
    bool isBusy = false;
    bool isWebConnected = false;
    bool wasBluetoothOn = false;
    bool isBluetoothValid = false;
    bool isBluetoothOn = false;
    bool isBluetoothSearching = false;
    bool isBluetoothConnecting = false;
    bool isBluetoothConnected = false;
    bool isGPSValid = false;
    bool isGPSOn = true;
    bool isSerialOpened = false;
    bool isSearchingError = false;
    bool isConnectionError = false;
    bool isDataTransferCompleted = false;
    bool isCloudTransferring = false;
    int isCloudTransferCompleted = 0;
    bool isPdfLoading = false;
    bool sendOrGet = false;
    bool isFirstLoad = true;
    QString currentLanguage;
    QStringList languageList;
    QString receivedText;
    QString activeWelderName;
    QString authToken;
    QNetworkConfigurationManager *networkConfigurationManager = nullptr;
    QBluetoothDeviceDiscoveryAgent *discoveryAgent = nullptr;
    QBluetoothSocket *bluetoothSocket = nullptr;
    QBluetoothLocalDevice *localDevice = nullptr;
    QGeoPositionInfoSource *positionSource = nullptr;
    QSerialPort *serialPort = nullptr;
    ShareUtils *shareUtils = nullptr;

    // Receive loop shared by the Bluetooth socket and the serial port.
    void receiveFromDevice(QIODevice *device);
    void completeTransfer();

    // Cloud exchange (app/mainContentCloud.cpp).
    Firebase *newCloudClient(const QString &baseUrl, const QString &path, void (MainContent::*handler)(QByteArray),
                             void (MainContent::*failed)(const QByteArray &));
    bool isAwaitedCloudAnswer() const;
    void endCloudExchange(const QString &status, int outcome,
                          const CloudExchange::Failure &failure = CloudExchange::Failure());
    // The failure of the request whose answer is being handled (the
    // sender's), else one of `kind`.
    CloudExchange::Failure answerFailure(const QByteArray &data,
                                         CloudExchange::Failure::Kind kind = CloudExchange::Failure::None) const;
    QString cloudNameRefusal(const QString &welderName) const; // null when the name may go to the cloud
    void cloudSignInFailed(const QByteArray &data);
    void cloudRequestFailed(const QByteArray &data);
    AppConfig config;                  // the configuration as loaded at construction
    QPointer<Firebase> cloudRequest;   // the client whose answer the exchange waits for
    int cloudTimeout = 30000;
    WelderBytes::Text uploadToSave;    // merged text to store once the cloud took it
    QJsonObject uploadSent;            // the node of the PATCH the exchange waits for
    // Sends the stored text merged with `text` (the cloud's header, or the
    // stored text itself), after counting the cloud's node when `countNode`,
    // or ends the exchange with the reason it cannot go.
    void uploadMerged(const WelderBytes::Text &stored, const WelderBytes::Text &text, bool countNode);
    void uploadFinished();

    // The store's one road for received, imported, downloaded and created
    // text (app/mainContentWrites.cpp): the text checked and merged into its
    // machine's file as it is on disk now (store/storeWriter), the list
    // following what was stored; `then` gets the outcome, whose failure is
    // empty on success, else the translated reason, and then nothing was
    // written.
    using StoredThen = std::function<void(const StoreWriter::Outcome &)>;
    // The merge itself, on the writer's thread: nothing is written when the
    // text would not load again or has no name, nor after Cancel.
    static StoreWriter::Outcome mergeIntoStore(const QString &folder, const WelderBytes::Text &text,
                                               const QString &name, const MachinePtr &held);
    // Both return the write's number (0 when it has ended already).
    quint64 storeWelderText(const QString &text, const StoredThen &then);
    // The same for a text held as bytes (as a file is read).
    quint64 storeWelderBytes(const WelderBytes::Text &text, const StoredThen &then);
    void listStored(const StoreWriter::Outcome &outcome);
    // The list after a write of machine `name`: what was stored, else the
    // machine as its file is now.
    void listWritten(const QString &name, const StoreWriter::Outcome &outcome);
    void relist(const QString &name);
    // Runs a write of the store (on the writer's thread once the window
    // asked for that, else at once); what it returns then runs here. The
    // write's number (StoreWriteQueue), 0 when it has ended already.
    quint64 runWrite(const std::function<std::function<void()>()> &write);
    StoreWriteQueue *writes = nullptr;
    bool isLastReadStored = false;
    void setIsLastReadStored(bool value);
    quint64 cloudSave = 0;             // the save a cloud exchange waits for
    struct ImportedFile;
    void importFinished(const QVector<ImportedFile> &files);
    bool undoPending = false;          // an undo or a merge of the removed machine is under way
    // The listed machine of that name, read again when another process has
    // changed its file since.
    MachinePtr currentMachine(const QString &welderName);
    QString saveDataLogMessage;
    QList<QUrl> filesToOpen;
    // Remembered cloud passwords.
    PasswordStore *passwordStore = nullptr;
    bool isPasswordStoreAvailable = true;
    bool passwordStoreNoticeSent = false;
    QString importReport;
    void setImportReport(const QString &value);
    QVector<ImportReport::Outcome> lastImport;
    ImportReport::Outcome lastStored;
    QStringList pendingLogins;         // welders whose remembered password is being read
    PasswordStore *passwords();
    void setRememberedFlag(const QString &welderName, bool remembered);
    void notePasswordStoreResult(int result);
    MachineListModel *machineList = nullptr;
    StoreLoader *storeLoader = nullptr;
    SiteIndex *siteIndex = nullptr;
    SiteListModel *siteListModel = nullptr;
    StoreWatcher *storeWatcher = nullptr;
    bool followsStore = false;
    void startFollowingStore();
    void listMachine(const MachinePtr &machine);
    int loadedFileCount = 0;
    int storeFileCount = 0;
    void firstLoadFinished();
    // A transfer as the read page follows it.
    TransferProgress *transferMeter = nullptr;
    QString transferProgress;
    QString transferResult;
    TransferProgress *meter();
    void showLinkReady();
    void clearTransferView();
    void setTransferProgress(const QString &value);
    void setTransferResult(const QString &value);
    bool isTransferUnderway = false;
    void setIsTransferUnderway(bool value);
    void noteAnsweringPort(const QString &portName);
    QString serialPortEntryName;       // the port as its list entry names it
    // Removal and its undo.
    QPointer<QObject> folderDialog;
    QString removedWelderName;
    QString removedPath;
    void setRemoved(const QString &name, const QString &path);
    // Reload of the whole store.
    bool reloading = false;
    QVector<MachinePtr> reloaded;
    // The map tile check.
    bool isMapAvailable = true;
    QNetworkAccessManager *tileNetwork = nullptr;
    QPointer<QNetworkReply> tileReply;
    void setIsMapAvailable(bool value);
    // What a cloud exchange moved.
    QString cloudTransferResult;
    int cloudWeldsBefore = -1;         // welds of the machine's node before an upload, -1: unknown
    bool cloudPatchSent = false;
    void setCloudTransferResult(const QString &value);
    QString uploadText;                // the text an upload sends
    void cloudNodeCounted(QByteArray data);
    void cloudNodeRead(QByteArray data);
    void cloudNodeNotCounted(const QByteArray &data);
    void cloudNodeNotRead(const QByteArray &data);
    QStringList uploadRemovals;        // members of the node the upload sets to null
    QStringList cloudRemovedMembers;
    QVector<qint64> cloudDifferingWelds;
    CloudExchange::Failure cloudFailure;
    void countCloudNodeThenPatch(const QString &welderText);
    // The last report.
    QVariantMap lastReport;
    void reportFinished(const QString &path, bool written, const QString &copyName);
    // The export being written, and the catalogue of its Polish captions.
    WeldExportJob *weldExport = nullptr;
    QTranslator *exportTranslator = nullptr;
    // The long report on its way.
    QPointer<ReportJob> reportJob;
    int reportPagesDone = 0;
    int reportPageCount = 0;
    void startReportJob(ReportJob *job, const QString &copyName);
    // The weld check: its setup, and machines checked on a thread of their
    // own (a batch at a time; `announce`: weldCheckChanged once done).
    WeldCheck::SetupPtr checkSetup;
    QString checkProfileFileError;
    QThread *checker = nullptr;
    QVector<MachinePtr> pendingChecks;
    bool announcePending = false;
    void checkInBackground(const QVector<MachinePtr> &machines, bool announce);
    void startChecker();
    void renewCheckSetup();
    MachinePtr checkedMachine(const QString &welderName, const QVariantMap &weldData, int &weld);
};
