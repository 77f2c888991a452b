#include "app/window_images.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>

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

// "16.png", say.
bool IsSizeSuffix(QStringView rest) {
    if (!rest.endsWith(QLatin1String(".png"))) return false;
    const QStringView digits = rest.chopped(4);
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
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
        const QDir images(QStringLiteral(":/qt-project.org/styles/commonstyle/images"));
        QIcon icon;
        for (const QString& file : images.entryList({prefix + QStringLiteral("*.png")}, QDir::Files)) {
            if (!IsSizeSuffix(QStringView(file).mid(prefix.size()))) continue;  // "-h-" must not take "-h-rtl-"
            const QImage image = ReadPng(images.filePath(file));
            if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
        }
        // Where a Qt has moved its images, its own way still finds them.
        return icon.isNull() ? QProxyStyle::standardIcon(sp, option, widget) : icon;
    }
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
