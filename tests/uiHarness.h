#pragma once

// Loads the real main window with the real MainContent, finds items by
// objectName, clicks them with the mouse and collects every QML warning.

#include "app/mainContent.h"
#include "model/weldTableModel.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace UiHarness {

// Warnings of the QML engine and of Qt Quick, wherever they come from.
inline QStringList &problems()
{
    static QStringList list;
    return list;
}

inline bool isQmlProblem(const QMessageLogContext &context, const QString &message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (category == QLatin1String("qml") || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qt.qml")) || category.startsWith(QLatin1String("qt.quick")))
        return true;
    static const QStringList signs = {
        QStringLiteral("qrc:/"), QStringLiteral(".qml:"), QStringLiteral("Binding loop"),
        QStringLiteral("TypeError"), QStringLiteral("ReferenceError"), QStringLiteral("nable to assign"),
        QStringLiteral("is not a type"), QStringLiteral("QML "),
        QStringLiteral("Cannot read property"), QStringLiteral("Cannot call method")};
    for (const QString &sign : signs) {
        if (message.contains(sign))
            return true;
    }
    return false;
}

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlProblem(context, message)) {
        static QMutex mutex;
        QMutexLocker lock(&mutex);
        problems().append(message);
    }
    if (previousHandler())
        previousHandler()(type, context, message);
}

inline void installMessageHandler()
{
    previousHandler() = qInstallMessageHandler(messageHandler);
}

// Once per test program: the program's identity (settings and store folders
// follow from it), its icon theme, and the warning catcher.
inline void startProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QIcon::setThemeName(QStringLiteral("fusora"));
    installMessageHandler();
}

// Before a test: an empty store, no settings, no warnings yet.
inline void resetUserData()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
    QSettings().clear();
    problems().clear();
}

// After a test: fails it when QML warned.
inline void verifyNoProblems()
{
    QVERIFY2(problems().isEmpty(), qPrintable(problems().join(QLatin1Char('\n'))));
}

class Window
{
public:
    // Creates MainContent (unless the test made one) and loads
    // "qrc:/main.qml"; the welcome dialog runs the first file scan.
    bool start()
    {
        if (!content)
            content = std::make_unique<MainContent>();
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->rootContext()->setContextProperty(QStringLiteral("mainContent"), content.get());
        engine->load(QUrl(QStringLiteral("qrc:/main.qml")));
        if (engine->rootObjects().isEmpty())
            return false;
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return false;
        // The offscreen platform's screen (800x600) is smaller than the
        // window may be, so the window starts maximised there; the tests
        // use it at its normal size unless they test where it opens.
        if (!keepPlacement && window->visibility() == QWindow::Maximized) {
            window->showNormal();
            if (!QTest::qWaitFor([this] { return window->visibility() == QWindow::Windowed; }))
                return false;
        }
        // Shortcuts (Esc) work in the active window only.
        window->requestActivate();
        return QTest::qWaitForWindowActive(window);
    }

    void stop()
    {
        engine.reset();
        content.reset();
        window = nullptr;
    }

    // The first object of that name: in the window, or on the top page.
    template<typename T = QObject>
    T *find(const QString &name) const
    {
        if (T *found = window->findChild<T *>(name))
            return found;
        if (QObject *page = currentPage()) {
            if (page->objectName() == name)
                return qobject_cast<T *>(page);
            return page->findChild<T *>(name);
        }
        return nullptr;
    }

    QQuickItem *item(const QString &name) const { return find<QQuickItem>(name); }

    QObject *stack() const { return window->findChild<QObject *>(QStringLiteral("pageStack")); }
    int depth() const { return stack()->property("depth").toInt(); }
    QQuickItem *currentPage() const
    {
        QObject *s = window->findChild<QObject *>(QStringLiteral("pageStack"));
        return s ? s->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    QString title() const { return item(QStringLiteral("titleLabel"))->property("text").toString(); }

    // Runs JavaScript in the scope of an object of a QML file (its ids are
    // visible), for example a page.
    QVariant evaluate(QObject *scope, const QString &script) const
    {
        QQmlExpression expression(qmlContext(scope), scope, script);
        const QVariant result = expression.evaluate();
        if (expression.hasError())
            qWarning("QML expression failed: %s", qPrintable(expression.error().toString()));
        return result;
    }

    bool isShown(QQuickItem *it) const { return it && it->isVisible() && it->opacity() > 0; }

    // A left click in the middle of a visible item.
    void click(QQuickItem *it) const
    {
        QVERIFY2(isShown(it), it ? qPrintable(it->objectName() + QStringLiteral(" is not visible")) : "no item");
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre(it));
    }

    void pressAndHold(QQuickItem *it) const
    {
        QVERIFY(isShown(it));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre(it));
        QTest::qWait(1200);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre(it));
    }

    QPoint centre(QQuickItem *it) const
    {
        return it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
    }

    // A standard button of a dialog: "Ok", "Cancel"...
    QQuickItem *dialogButton(QObject *dialog, const QString &button) const
    {
        return evaluate(dialog, QStringLiteral("standardButton(Dialog.%1)").arg(button)).value<QQuickItem *>();
    }

    // The name of the item with the keyboard focus (its text for a
    // dialog's unnamed buttons).
    QString focused() const
    {
        QQuickItem *item = window->activeFocusItem();
        if (!item)
            return QString();
        return item->objectName().isEmpty() ? item->property("text").toString() : item->objectName();
    }

    // Tab until the control of that name has the focus (at most 40 times).
    void tabTo(const QString &name) const
    {
        for (int i = 0; i < 40 && focused() != name; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focused(), name);
    }

    static bool isOpen(QObject *popup) { return popup && popup->property("opened").toBool(); }

    // Enter in the open dialog of that name, which then closes.
    void enterCloses(const QString &name) const
    {
        QObject *dialog = find(name);
        QTRY_VERIFY2(isOpen(dialog), qPrintable(name));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY2(isClosed(dialog), qPrintable(name));
    }
    static bool isClosed(QObject *popup) { return popup && !popup->property("visible").toBool(); }

    // Starts the window and presses Ok on the welcome dialog once the first
    // file scan is done.
    void startPastWelcome()
    {
        QVERIFY(start());
        QObject *welcome = find(QStringLiteral("welcomeDialog"));
        QTRY_VERIFY(isOpen(welcome));
        QTRY_VERIFY(!content->getIsInitialLoadingFiles());
        click(item(QStringLiteral("welcomeOkButton")));
        QTRY_VERIFY(isClosed(welcome));
    }

    // The first row of the home list, once it is drawn (null when none).
    QQuickItem *firstWelderRow() const
    {
        auto *rows = item(QStringLiteral("welderTable"))->property("contentItem").value<QQuickItem *>();
        return rows->childItems().isEmpty() ? nullptr : rows->childItems().first();
    }

    // Clicks the first row of the home list and waits until its welder page
    // stands on top.
    void openFirstWelder()
    {
        QTRY_VERIFY(firstWelderRow());
        click(firstWelderRow());
        QTRY_COMPARE(depth(), 2);
        QTRY_VERIFY(!stack()->property("busy").toBool());
    }

    std::unique_ptr<MainContent> content;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    bool keepPlacement = false;
};

// The program's file dialog that is open (a dialog of Qt's widgets on this
// platform), or null.
inline QFileDialog *visibleFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The values of a column of a weld table, in its order.
inline QStringList tableColumn(const WeldTableModel *model, const QString &key)
{
    const int at = model->columns().indexOf(key);
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->data(model->index(row, at), WeldTableModel::TextRole).toString();
    return values;
}

// An item of that name below `root` made by a Repeater: a visual child,
// not a QObject child (null when none).
inline QQuickItem *visualChild(QQuickItem *root, const QString &name)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = visualChild(child, name))
            return found;
    }
    return nullptr;
}

// Every icon name that a control of the tree asks for, with no file in the
// icon theme.
inline QStringList missingIcons(QObject *root)
{
    QStringList missing;
    QList<QObject *> objects = root->findChildren<QObject *>();
    objects.prepend(root);
    for (QObject *object : objects) {
        const int index = object->metaObject()->indexOfProperty("icon");
        if (index < 0)
            continue;
        const QVariant icon = object->metaObject()->property(index).read(object);
        // QQuickIcon is a gadget: read its name through its meta-object.
        const QMetaObject *meta = QMetaType::metaObjectForType(icon.userType());
        if (!meta)
            continue;
        const int nameIndex = meta->indexOfProperty("name");
        if (nameIndex < 0)
            continue;
        const QString name = meta->property(nameIndex).readOnGadget(icon.constData()).toString();
        if (!name.isEmpty() && !QIcon::hasThemeIcon(name))
            missing.append(name);
    }
    return missing;
}

// The controls a user works with (buttons, fields, boxes, tumblers, list
// rows) among the shown items below `root`, each with its accessible role
// and name; those a screen reader could not name are listed.
inline QStringList unnamedControls(QQuickItem *root)
{
    static const char *const kinds[] = {"QQuickAbstractButton", "QQuickComboBox", "QQuickTextField", "QQuickSpinBox",
                                        "QQuickTumbler", "QQuickTableView"};
    QStringList unnamed;
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (!item->isVisible() || item->opacity() <= 0)
            continue;
        bool control = item->objectName() == QLatin1String("listRow");
        for (const char *kind : kinds)
            control = control || item->inherits(kind);
        // A control's own parts (a combo box's text field) are not asked.
        if (!control || item->inherits("QQuickTableView"))
            items += item->childItems();
        if (!control)
            continue;
        // What a screen reader gets once accessibility is on: the name set
        // with Accessible.name, else the control's own text; Qt's controls
        // bring their role, the others must set one.
        QQmlContext *context = qmlContext(item);
        QString name = QQmlProperty::read(item, QStringLiteral("Accessible.name"), context).toString();
        const int role = QQmlProperty::read(item, QStringLiteral("Accessible.role"), context).toInt();
        if (name.trimmed().isEmpty() && item->inherits("QQuickAbstractButton"))
            name = item->property("text").toString();
        if (name.trimmed().isEmpty() && item->inherits("QQuickTextField"))
            name = item->property("placeholderText").toString();
        if (name.trimmed().isEmpty() && item->inherits("QQuickComboBox"))
            name = item->property("displayText").toString();
        const bool ownRole = item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")
                             || item->inherits("QQuickTextField") || item->inherits("QQuickSpinBox");
        if (name.trimmed().isEmpty() || (!ownRole && role == QAccessible::NoRole))
            unnamed << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(item->metaObject()->className()),
                                                         item->objectName());
    }
    return unnamed;
}

// WCAG's contrast ratio of two colours (1 to 21).
inline double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The shown small texts below `root` (under 18 pixels, or 14 bold) that
// stand on their background with less contrast than 4.5:1. The background
// is the nearest opaque rectangle behind the text, else `fallback` (the
// window's or the dialog's colour). Texts of Qt's own controls (buttons,
// fields) follow the style and are left out, except the hint an empty field
// shows; so are texts that fade
// (opacity below 1: the tumblers' neighbours) and empty ones.
inline QStringList lowContrastTexts(QQuickItem *root, const QColor &fallback)
{
    QStringList low;
    // A text's colour against the nearest opaque rectangle behind it.
    const auto check = [&](QQuickItem *item, const QString &text, QColor colour) {
        const QFont font = item->property("font").value<QFont>();
        const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF() * 4 / 3);
        if (pixels >= 24 || (pixels >= 19 && font.bold()))
            return;
        QColor background = fallback;
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (up->opacity() < 1)
                break;
            if (up->inherits("QQuickRectangle") && up->isVisible()) {
                const QColor behind = up->property("color").value<QColor>();
                if (behind.alpha() == 255) {
                    background = behind;
                    break;
                }
            }
        }
        if (colour.alpha() < 255) { // blended with what lies behind
            const double a = colour.alphaF();
            colour = QColor::fromRgbF(colour.redF() * a + background.redF() * (1 - a),
                                      colour.greenF() * a + background.greenF() * (1 - a),
                                      colour.blueF() * a + background.blueF() * (1 - a));
        }
        const double ratio = contrast(colour, background);
        if (ratio < 4.5)
            low << QStringLiteral("\"%1\" %2 on %3: %4").arg(text.left(40), colour.name(), background.name())
                           .arg(ratio, 0, 'f', 2);
    };
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (!item->isVisible() || item->opacity() < 1)
            continue;
        // An empty field shows its hint, which has to be read as well.
        if (item->inherits("QQuickTextField") && item->property("text").toString().isEmpty()
            && !item->property("placeholderText").toString().isEmpty())
            check(item, item->property("placeholderText").toString(),
                  item->property("placeholderTextColor").value<QColor>());
        if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")
            || item->inherits("QQuickTextField") || item->inherits("QQuickSpinBox") || item->inherits("QQuickToolTip"))
            continue;
        items += item->childItems();
        if (!item->inherits("QQuickText") || item->property("text").toString().trimmed().isEmpty())
            continue;
        check(item, item->property("text").toString(), item->property("color").value<QColor>());
    }
    return low;
}

} // namespace UiHarness
