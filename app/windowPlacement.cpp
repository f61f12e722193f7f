/*
 * Places the window from its saved geometry. restore() picks the screen showing most of it, or
 * centres the fallback size on the primary screen, and fitInto clamps the window onto that screen.
 */
#include "app/windowPlacement.h"

#include <algorithm>

namespace WindowPlacement {

namespace {

QRect fitInto(QRect rect, const QRect &screen, const QSize &minimum)
{
    // The minimum wins over the screen's size, so on a screen smaller than the minimum the window
    // overhangs. The clamp below then keeps its left and top edges on that screen.
    rect.setWidth(std::max(minimum.width(), std::min(rect.width(), screen.width())));
    rect.setHeight(std::max(minimum.height(), std::min(rect.height(), screen.height())));
    // right() is left + width - 1, hence the +1. On a screen at x 0 that is 1920 wide, a 1000-wide
    // window starts at x 920 at most.
    rect.moveLeft(std::max(screen.left(), std::min(rect.left(), screen.right() + 1 - rect.width())));
    rect.moveTop(std::max(screen.top(), std::min(rect.top(), screen.bottom() + 1 - rect.height())));
    return rect;
}

} // namespace

QRect restore(const QRect &saved, const QList<QRect> &screens, const QSize &minimum, const QSize &fallback)
{
    const QRect primary = screens.isEmpty() ? QRect(0, 0, fallback.width(), fallback.height()) : screens.first();
    if (!saved.isValid() || saved.width() <= 0 || saved.height() <= 0) {
        QRect rect(QPoint(0, 0), fallback);
        rect.moveCenter(primary.center());
        return fitInto(rect, primary, minimum);
    }
    // The screen that shows most of the window, else the primary one.
    QRect best = primary;
    long long shown = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(saved);
        const long long area = common.isValid() ? (long long)common.width() * common.height() : 0;
        if (area > shown) {
            shown = area;
            best = screen;
        }
    }
    return fitInto(saved, best, minimum);
}

bool screenTooSmall(const QRect &placed, const QList<QRect> &screens, const QSize &minimum)
{
    QRect screen = screens.isEmpty() ? QRect() : screens.first();
    for (const QRect &candidate : screens) {
        if (candidate.contains(placed.center())) {
            screen = candidate;
            break;
        }
    }
    return screen.isValid() && (screen.width() < minimum.width() || screen.height() < minimum.height());
}

} // namespace WindowPlacement
