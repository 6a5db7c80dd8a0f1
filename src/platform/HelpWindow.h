// The help window: a plain HTML viewer that only ever shows pages of one help book; it runs
// no scripts, fetches nothing from the network and follows no link that leaves the book.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace torvane::platform {

// A browser confined to the folder of its book.
class BookBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit BookBrowser(QWidget* parent = nullptr);

    // The book's folder, as "qrc:/help/TorvaneE/".
    void setBookRoot(const QUrl& root) { root_ = root; }
    const QUrl& bookRoot() const { return root_; }
    bool insideBook(const QUrl& url) const;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);
    QUrl root_;
};

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows a topic given as its resource path (":/help/TorvaneE/Files.htm").
    void showPath(const QString& path);
    BookBrowser* browser() const { return browser_; }

protected:
    // Opens centred on its owner, as the dialogs do.
    void showEvent(QShowEvent* event) override;

private:
    BookBrowser* browser_;
};

}  // namespace torvane::platform
