// The help books and their viewer: topics found by name only, nothing shown for a missing
// topic, and a browser that never leaves its book.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QWidget>

#include "platform/Help.h"
#include "platform/HelpWindow.h"

namespace torvane::platform {
namespace {

// Reads a whole file as UTF-8. A failed open is recorded as a failure naming the path, but the
// function still returns an empty string, so the checks that follow fail instead of stopping.
QString ReadAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

TEST(HelpBooks, EachLanguageHasItsFilesTopic) {
    // Both books, E and C, must carry a Files.htm topic with the same anchors, so one topic name
    // serves every language.
    for (const char* book : {"TorvaneE", "TorvaneC"}) {
        SCOPED_TRACE(book);
        const QString path = TopicPath(QString::fromLatin1(book), QStringLiteral("Files.htm"));
        // An empty path means the topic was not found, and this ASSERT ends the whole test rather
        // than only this iteration.
        ASSERT_FALSE(path.isEmpty());
        const QString html = ReadAll(path);
        EXPECT_TRUE(html.contains(QStringLiteral(".rk")));
        // Each anchor must be present, because callers and the browser test below jump to parts
        // such as "#save" within the page.
        for (const char* anchor : {"new", "open", "save", "saveas"}) {
            EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(anchor))))
                << anchor;
        }
        // Neither case of either word may appear, so the page runs no script and names no outside
        // address.
        EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        EXPECT_FALSE(html.contains(QStringLiteral("http"), Qt::CaseInsensitive));
    }
    // Each book must also be written in its own language: the C page holds the Chinese text and
    // the E page the English "Save As".
    EXPECT_TRUE(ReadAll(TopicPath(QStringLiteral("TorvaneC"), QStringLiteral("Files.htm")))
                    .contains(QStringLiteral("另存为")));
    EXPECT_TRUE(ReadAll(TopicPath(QStringLiteral("TorvaneE"), QStringLiteral("Files.htm")))
                    .contains(QStringLiteral("Save As")));
}

TEST(HelpBooks, TopicsAreFoundByPlainNamesOnly) {
    const struct {
        const char* book;
        const char* topic;
    } missing[] = {
        {"TorvaneE", "Missing.htm"}, {"TorvaneX", "Files.htm"},
        {"", "Files.htm"},           {"TorvaneE", ""},
        {"..", "bar/KelmorE.tlb"},   {"TorvaneE", "../TorvaneC/Files.htm"},
        {"TorvaneE/..", "TorvaneC"}, {"TorvaneE", "files.htm/."},
    };
    // Every pair must give an empty path. The pairs cover an unknown topic or book, an empty name
    // on either side, and names using "..", a slash or a trailing "/." that would reach another
    // directory or book.
    for (const auto& m : missing) {
        EXPECT_TRUE(TopicPath(QString::fromLatin1(m.book), QString::fromLatin1(m.topic)).isEmpty())
            << m.book << " " << m.topic;
    }
}

TEST(HelpWindowTest, ShowsTheTopicInAWindowOfItsOwnAndNothingForAMissingOne) {
    QWidget caller;
    BrowserHelpService service;
    // A missing topic opens no window at all, so window() stays null.
    service.showTopic(&caller, QStringLiteral("TorvaneE"), QStringLiteral("Missing.htm"));
    EXPECT_EQ(service.window(), nullptr);

    service.showTopic(&caller, QStringLiteral("TorvaneC"), QStringLiteral("Files.htm"));
    ASSERT_NE(service.window(), nullptr);
    EXPECT_TRUE(service.window()->isVisible());
    EXPECT_TRUE(service.window()->isWindow());
    EXPECT_EQ(service.window()->windowTitle(), QStringLiteral("Torvane 帮助：文件"));
    EXPECT_TRUE(service.window()->browser()->toPlainText().contains(QStringLiteral("数据文件")));

    // The same window serves the next topic.
    HelpWindow* first = service.window();
    service.showTopic(&caller, QStringLiteral("TorvaneE"), QStringLiteral("Files.htm"));
    EXPECT_EQ(service.window(), first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Torvane Help: Files"));
}

// Over the main window, as the dialogs open, at its own size; where the user moved it while it
// is open, and centred again when it opens the next time.
TEST(HelpWindowTest, OpensCentredOnTheCallersWindowKeepingItsSize) {
    QWidget main;
    main.setGeometry(300, 200, 900, 700);
    // The help is centred on the caller's top-level window, main, not on this child widget.
    auto* caller = new QWidget(&main);  // the help is asked for from inside the window
    main.show();
    BrowserHelpService service;
    service.showTopic(caller, QStringLiteral("TorvaneE"), QStringLiteral("Files.htm"));
    HelpWindow* help = service.window();
    ASSERT_NE(help, nullptr);
    const QSize size = help->size();
    // 640 by 560 is the window's own size and is not taken from main's 900 by 700.
    EXPECT_EQ(size, QSize(640, 560));
    EXPECT_EQ(help->frameGeometry().center(), main.frameGeometry().center());

    // A window that is already open keeps the place the user gave it when a new topic is shown.
    help->move(20, 30);
    service.showTopic(caller, QStringLiteral("TorvaneC"), QStringLiteral("Files.htm"));
    EXPECT_EQ(help->pos(), QPoint(20, 30));

    // Closing keeps the object. The next request reuses it at the same size and centres it again
    // on main, which has moved to (100, 50).
    help->close();
    main.move(100, 50);
    service.showTopic(caller, QStringLiteral("TorvaneE"), QStringLiteral("Files.htm"));
    EXPECT_EQ(service.window(), help);
    EXPECT_EQ(help->size(), size);
    EXPECT_EQ(help->frameGeometry().center(), main.frameGeometry().center());
}

// Help Topics brings a minimised help window back, in its place, with the topic asked for.
TEST(HelpWindowTest, AMinimisedWindowIsShownAgainWhereItWas) {
    QWidget main;
    main.setGeometry(300, 200, 900, 700);
    main.show();
    BrowserHelpService service;
    service.showTopic(&main, QStringLiteral("TorvaneE"), QStringLiteral("Files.htm"));
    HelpWindow* help = service.window();
    ASSERT_NE(help, nullptr);
    help->move(40, 60);
    // The geometry is recorded after the move, so showing the window again must restore it there
    // and not recentre it.
    const QRect place = help->geometry();
    help->showMinimized();
    ASSERT_TRUE(help->isMinimized());

    service.showTopic(&main, QStringLiteral("TorvaneC"), QStringLiteral("Files.htm"));
    EXPECT_EQ(service.window(), help);
    EXPECT_FALSE(help->isMinimized());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->geometry(), place);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Torvane 帮助：文件"));
}

TEST(HelpWindowTest, TheBrowserNeverLeavesItsBook) {
    HelpWindow window;
    // A resource path is given, and the browser reports it back as a qrc URL.
    window.showPath(QStringLiteral(":/help/TorvaneE/Files.htm"));
    BookBrowser* browser = window.browser();
    const QUrl start = browser->source();
    EXPECT_EQ(start, QUrl(QStringLiteral("qrc:/help/TorvaneE/Files.htm")));

    // Each target is outside the E book: another scheme, a web host, another resource directory,
    // the C book, a qrc path that climbs out with "..", and a relative climb.
    for (const char* outside :
         {"file:///etc/passwd", "http://example.com/a.png", "qrc:/bar/KelmorE.tlb",
          "qrc:/help/TorvaneC/Files.htm", "qrc:/help/TorvaneE/../../bar/KelmorE.tlb",
          "../../bar/KelmorE.tlb"}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(
            browser->loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(outside)))
                .isValid());
        // The signal is emitted directly, as a click would emit it, and the page shown must stay
        // the same.
        emit browser->anchorClicked(QUrl(QString::fromLatin1(outside)));
        EXPECT_EQ(browser->source(), start);
    }
    // A relative name inside the book resolves against the current source and loads.
    EXPECT_TRUE(
        browser->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("Files.htm")))
            .isValid());
    // A link to an anchor on the same page leaves the source unchanged.
    emit browser->anchorClicked(QUrl(QStringLiteral("#save")));
    EXPECT_EQ(browser->source(), start);
}

TEST(HelpWindowTest, TheScriptedServiceRecordsWhatWasAsked) {
    ScriptedHelpService scripted;
    SetHelpService(&scripted);
    Help().showTopic(nullptr, QStringLiteral("TorvaneE"), QStringLiteral("Files.htm"));
    // The scripted object dies at the end of this test, so it is taken out again before the
    // checks.
    SetHelpService(nullptr);
    ASSERT_EQ(scripted.requests().size(), 1U);
    EXPECT_EQ(scripted.requests()[0].book, QStringLiteral("TorvaneE"));
    EXPECT_EQ(scripted.requests()[0].topic, QStringLiteral("Files.htm"));
}

}  // namespace
}  // namespace torvane::platform
