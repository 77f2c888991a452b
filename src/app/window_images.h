// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace sonorix {

// The window's images, built into the program as PNG with @2x copies (see
// the build). `name` is the file name without ".png".
QPixmap WindowPixmap(const QString& name);
QIcon WindowIcon(const QString& name);

// Wraps the application's style (the platform's, or the one named with
// -style) so that the images Qt's styles build in are read the same quick
// way. Call once the application exists.
void UseQuickStyleImages();

}  // namespace sonorix
