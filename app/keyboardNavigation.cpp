#include "app/keyboardNavigation.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QQuickItem>

namespace {

bool isEnter(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool isShownAndEnabled(const QQuickItem *item)
{
    return item && item->isVisible() && item->isEnabled() && item->opacity() > 0;
}

bool isAncestor(const QQuickItem *ancestor, const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

} // namespace

KeyboardNavigation::KeyboardNavigation(QObject *parent) : QObject(parent) {}

KeyboardNavigation::~KeyboardNavigation()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void KeyboardNavigation::componentComplete()
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyboardNavigation::isPressedByEnter(const QObject *object)
{
    // Focused from the keyboard: a button the mouse pressed keeps the focus
    // without becoming the dialog's default.
    const auto *item = qobject_cast<const QQuickItem *>(object);
    return isShownAndEnabled(item) && (item->inherits("QQuickButton") || item->inherits("QQuickTabButton"))
           && item->property("visualFocus").toBool();
}

QQuickItem *KeyboardNavigation::nextRadioButton(QQuickItem *button, int key)
{
    int step = 0;
    if (key == Qt::Key_Right || key == Qt::Key_Down)
        step = 1;
    else if (key == Qt::Key_Left || key == Qt::Key_Up)
        step = -1;
    if (!step || !button || !button->inherits("QQuickRadioButton") || !button->parentItem())
        return nullptr;
    QList<QQuickItem *> group;
    for (QQuickItem *sibling : button->parentItem()->childItems()) {
        if (sibling == button || (sibling->inherits("QQuickRadioButton") && isShownAndEnabled(sibling)))
            group.append(sibling);
    }
    if (group.size() < 2)
        return nullptr;
    const int at = group.indexOf(button);
    return group.at((at + step + group.size()) % group.size());
}

void KeyboardNavigation::setKeyboardActive(bool active)
{
    if (active == keyboardActive)
        return;
    keyboardActive = active;
    emit keyboardActiveChanged();
}

QQuickItem *KeyboardNavigation::nextTabStop(QQuickItem *from, bool forward)
{
    QQuickItem *next = from;
    for (int guard = 0; guard < 1000; ++guard) {
        next = next->nextItemInFocusChain(forward);
        if (!next || next == from)
            return nullptr;
        // A container of controls (a swipe view, a tab bar) would hand the
        // focus to the control focused in it before: its controls count.
        if (next->activeFocusOnTab() && isShownAndEnabled(next) && !isAncestor(next, from)
            && !next->inherits("QQuickContainer"))
            return next;
    }
    return nullptr;
}

bool KeyboardNavigation::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
        // A file dialog closed while the list of its name's completions
        // was open: the list would stay on the screen over the window.
        if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
            for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
                if (completer->popup() && completer->popup()->isVisible())
                    completer->popup()->hide();
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        setKeyboardActive(false);
        break;
    case QEvent::ShortcutOverride: {
        // A focused button takes Enter before the dialog's shortcut does.
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key) && isPressedByEnter(watched)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!qobject_cast<QQuickItem *>(watched))
            break;
        if (key->key() != Qt::Key_Shift && key->key() != Qt::Key_Control && key->key() != Qt::Key_Alt
            && key->key() != Qt::Key_Meta)
            setKeyboardActive(true);
        // Tab and Shift+Tab go from control to control: Qt's own order
        // also stops at a view that hands the focus to an item of its own
        // which is no control (a swipe view's page), or back to the
        // control focused in it before.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool tab = key->key() == Qt::Key_Tab && mods == Qt::NoModifier;
        const bool backtab = (key->key() == Qt::Key_Backtab && (mods == Qt::NoModifier || mods == Qt::ShiftModifier))
                             || (key->key() == Qt::Key_Tab && mods == Qt::ShiftModifier);
        if (tab || backtab) {
            if (QQuickItem *next = nextTabStop(qobject_cast<QQuickItem *>(watched), tab)) {
                next->forceActiveFocus(tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        if (isEnter(key) && isPressedByEnter(watched)) {
            if (!key->isAutoRepeat()) {
                // Pressed and released as Space presses it.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                QCoreApplication::sendEvent(watched, &press);
                QCoreApplication::sendEvent(watched, &release);
            }
            return true;
        }
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (QQuickItem *next = nextRadioButton(qobject_cast<QQuickItem *>(watched), key->key())) {
                next->setProperty("checked", true);
                next->forceActiveFocus(Qt::TabFocusReason);
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}
