#include "platform/Help.h"

#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include "platform/HelpWindow.h"
#include "platform/Resources.h"

namespace torvane::platform {

namespace {

HelpService* g_installed = nullptr;

// Book and topic are plain names: no folders, nothing that could climb out of the books.
bool PlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)*$"));
    return plain.match(name).hasMatch();
}

}  // namespace

HelpService& Help() {
    static BrowserHelpService browser;
    return g_installed != nullptr ? *g_installed : browser;
}

void SetHelpService(HelpService* service) {
    g_installed = service;
}

QString TopicPath(const QString& book, const QString& topic) {
    if (!PlainName(book) || !PlainName(topic)) {
        return {};
    }
    InitResources();
    const QString path = QStringLiteral(":/help/%1/%2").arg(book, topic);
    return QFile::exists(path) ? path : QString();
}

BrowserHelpService::~BrowserHelpService() = default;

HelpWindow* BrowserHelpService::window() const {
    return window_;
}

void BrowserHelpService::showTopic(QWidget* caller, const QString& book, const QString& topic) {
    const QString path = TopicPath(book, topic);
    if (path.isEmpty()) {
        return;  // a missing topic shows nothing, as the help system always did
    }
    if (window_ == nullptr) {
        QWidget* owner = caller != nullptr ? caller->window() : nullptr;
        window_ = new HelpWindow(owner);
        if (owner == nullptr) {
            window_->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    window_->showPath(path);
    // A minimised window comes back as it was before (normal or maximised), where it was;
    // show() alone leaves it on the task bar.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void ScriptedHelpService::showTopic(QWidget*, const QString& book, const QString& topic) {
    requests_.push_back({book, topic});
}

}  // namespace torvane::platform
