#pragma once

#include <QObject>
#include <QQmlParserStatus>

class QQuickItem;

// What the window's keyboard does beyond Qt Quick's own controls: Enter
// presses a focused button as Space does (a dialog's Enter accepts it only
// while no button has the focus), the arrow keys move through a group of
// radio buttons, Tab goes from control to control, and whether the user
// works with the keyboard (the window then draws its focus ring) or with
// the mouse. A file dialog that closes takes the list of its name's
// completions along. Made in the window's QML;
// it watches the application's events while it lives.
class KeyboardNavigation : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The last key or button pressed was a key.
    Q_PROPERTY(bool keyboardActive READ isKeyboardActive NOTIFY keyboardActiveChanged)

public:
    explicit KeyboardNavigation(QObject *parent = nullptr);
    ~KeyboardNavigation() override;

    bool isKeyboardActive() const { return keyboardActive; }

    void classBegin() override {}
    void componentComplete() override;

    // Whether Enter presses this item: a push button, tool button or tab,
    // enabled, shown and focused from the keyboard (not a check box, radio
    // button or menu entry).
    static bool isPressedByEnter(const QObject *item);
    // The radio button that the arrow key `key` moves to from `button`:
    // the next or previous shown, enabled one among its siblings (around
    // the ends); null when there is none or `key` is no arrow.
    static QQuickItem *nextRadioButton(QQuickItem *button, int key);

signals:
    void keyboardActiveChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setKeyboardActive(bool active);
    // The next (or previous) control in Tab order: shown, enabled and a
    // Tab stop of its own.
    static QQuickItem *nextTabStop(QQuickItem *from, bool forward);

    bool keyboardActive = false;
};
