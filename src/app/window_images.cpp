// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_images.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QProxyStyle>
#include <QStyleOption>

namespace sonorix {

namespace {

// Read as PNG outright. Left to find the format itself, Qt loads every
// image-format plugin installed to ask each whether it reads PNG, which
// cost a fifth of building the window.
QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString PathOf(const QString& name, int scale) {
    return scale == 1 ? QStringLiteral(":/icons/%1.png").arg(name) : QStringLiteral(":/icons/%1@%2x.png").arg(name).arg(scale);
}

// Qt's styles read their own images from Qt's resources through QIcon's file
// lookup, which asks every image plugin first; the menu bar and the tool bar
// each want one (their extension buttons) as the window is built.
class QuickImagesStyle final : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const override {
        const bool rtl = option ? option->direction == Qt::RightToLeft : QApplication::isRightToLeft();
        QString prefix;
        switch (sp) {
            case SP_ToolBarHorizontalExtensionButton:
                prefix = rtl ? QStringLiteral("toolbar-ext-h-rtl-") : QStringLiteral("toolbar-ext-h-");
                break;
            case SP_ToolBarVerticalExtensionButton: prefix = QStringLiteral("toolbar-ext-v-"); break;
            default: return QProxyStyle::standardIcon(sp, option, widget);
        }
        // Read once: the menu bar and the tool bar want the same one.
        auto found = icons_.constFind(prefix);
        if (found == icons_.cend()) found = icons_.insert(prefix, ReadImages(prefix));
        // Where a Qt has moved its images, its own way still finds them.
        return found->isNull() ? QProxyStyle::standardIcon(sp, option, widget) : *found;
    }

private:
    // Every size of one image that Qt has. Probing the sizes its versions
    // have shipped costs far less than listing the folder of 167 images,
    // which took more than reading them.
    static QIcon ReadImages(const QString& prefix) {
        static const int kSizes[] = {5, 8, 10, 16, 20, 32, 64, 80, 128};
        QIcon icon;
        for (const int size : kSizes) {
            const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1%2.png").arg(prefix).arg(size);
            if (!QFile::exists(path)) continue;
            const QImage image = ReadPng(path);
            if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }

    mutable QHash<QString, QIcon> icons_;
};

}  // namespace

void UseQuickStyleImages() {
    if (qobject_cast<QuickImagesStyle*>(QApplication::style())) return;
    QApplication::setStyle(new QuickImagesStyle(QApplication::style()->name()));
}

QPixmap WindowPixmap(const QString& name) {
    // The @2x copy where the screen has the density for it.
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0) {
        QImage image = ReadPng(PathOf(name, 2));
        if (!image.isNull()) {
            image.setDevicePixelRatio(2.0);
            return QPixmap::fromImage(std::move(image));
        }
    }
    return QPixmap::fromImage(ReadPng(PathOf(name, 1)));
}

QIcon WindowIcon(const QString& name) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QImage image = ReadPng(PathOf(name, scale));
        if (image.isNull()) continue;
        image.setDevicePixelRatio(scale);
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

}  // namespace sonorix

#include "window_images.moc"
