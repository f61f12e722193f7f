#pragma once

#include <QString>

// Why files cannot be written into a folder of the store: the system's
// reason, told so that the user can act on it.
namespace StoreAccess {

// Empty when a file of `bytes` bytes can be made and written in `folder`
// (or in the nearest folder above it that exists, when it is missing); else
// the translated reason: no permission, a read-only file system, a full
// disk, or the system's own text for anything else. Leaves nothing behind.
QString writeProblem(const QString &folder, qint64 bytes);

} // namespace StoreAccess
