/*
 * Shows one help book's pages in a window and keeps the browser inside the folder of the page it
 * was last given. showPath sets the book root before it loads, because loadResource and follow
 * refuse every URL while the root is empty. Clicked links go to follow instead of the browser's
 * own navigation.
 */
#include "platform/HelpWindow.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/Placement.h"

namespace torvane::platform {

BookBrowser::BookBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Link clicks reach follow through anchorClicked, where they are checked against the book.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &BookBrowser::follow);
}

bool BookBrowser::insideBook(const QUrl& url) const {
    // With root qrc:/help/TorvaneE/, qrc:/help/TorvaneE/Files.htm passes, while
    // qrc:/help/Other/A.htm or any URL with a host fails.
    if (root_.isEmpty() || url.scheme() != root_.scheme() || !url.host().isEmpty()) {
        return false;
    }
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path();
    return path.startsWith(root_.path()) && !path.contains(QLatin1String(".."));
}

QVariant BookBrowser::loadResource(int type, const QUrl& name) {
    // Relative names such as images are resolved against the page shown now, before the check.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!insideBook(url)) {
        return {};
    }
    return QTextBrowser::loadResource(type, url);
}

void BookBrowser::follow(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = link.isRelative() ? source().resolved(link) : link;
    if (insideBook(target)) {
        setSource(target);
    }
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new BookBrowser) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window the user brings back from the task bar stays where it was.
    if (!event->spontaneous()) {
        CentreOnOwner(*this, parentWidget());
    }
}

void HelpWindow::showPath(const QString& path) {
    const QUrl url(QStringLiteral("qrc") + path);
    // For ":/help/TorvaneE/Files.htm" the root becomes qrc:/help/TorvaneE/, with the trailing
    // slash kept.
    QUrl root = url.adjusted(QUrl::RemoveFilename);
    browser_->setBookRoot(root);
    browser_->setSource(url);
    setWindowTitle(browser_->documentTitle());
}

}  // namespace torvane::platform
