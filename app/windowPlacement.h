#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the window opens: the size and position it had when it was last
// closed, kept on one of the screens there are now (a screen may have gone
// since), and not smaller than the window may be.
namespace WindowPlacement {

// `saved` is the window's last normal geometry (invalid when none was
// kept); `screens` the available areas of the screens, the primary first.
// The result is `fallback` centred on the primary screen when nothing
// usable was kept; otherwise `saved`, shrunk to the screen it is moved
// onto, moved so that it lies wholly on the screen that shows most of it.
QRect restore(const QRect &saved, const QList<QRect> &screens, const QSize &minimum, const QSize &fallback);

// Whether the screen that holds `placed` (its centre; else the primary
// one) is smaller than the window may be: the window then starts
// maximised, so that the window manager keeps it on the screen.
bool screenTooSmall(const QRect &placed, const QList<QRect> &screens, const QSize &minimum);

} // namespace WindowPlacement
