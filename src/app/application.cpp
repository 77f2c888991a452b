// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <exception>
#include <new>

#include "app/dialogs.h"
#include "common/system_paths.h"

namespace sonorix {

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void UseFormFont() {
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        for (const SystemFile* font : {&TahomaFont(), &TahomaBoldFont()}) {
            if (const auto file = FindSystemFile(*font))
                QFontDatabase::addApplicationFont(QString::fromStdU16String(file->u16string()));
            else
                qWarning("%s The form falls back to another font.", MissingSystemFileMessage(*font).c_str());
        }
    }
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
}

namespace {

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The frame is painted while the exposure is handled; what is queued
        // now runs after it.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, &FirstFrameWatch::run);
        return false;
    }

    void run() {
        if (!action_) return;
        const std::function<void()> action = std::move(action_);
        action_ = nullptr;
        deleteLater();
        action();
    }

private:
    std::function<void()> action_;
};

}  // namespace

void AfterFirstFrame(QWidget& window, std::chrono::milliseconds latest, std::function<void()> action) {
    auto* watch = new FirstFrameWatch(window, std::move(action));
    if (QWindow* handle = window.windowHandle()) handle->installEventFilter(watch);
    QTimer::singleShot(latest, watch, &FirstFrameWatch::run);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ShowCurrentException() {
    auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance());
    try {
        throw;
    } catch (const std::bad_alloc&) {
        if (app) app->showException(QCoreApplication::translate("Sonorix", "Out of memory"));
    } catch (const std::exception& e) {
        if (app) app->showException(QString::fromUtf8(e.what()));
    } catch (...) {
        if (app) app->showException(QCoreApplication::translate("Sonorix", "Unexpected error"));
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // The last resort for errors that leave an event handler of our own.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

void TApplication::showException(const QString& message) {
    if (dialogs_) dialogs_->showError(activeWindow(), ErrorBoxText(message));
}

}  // namespace sonorix
