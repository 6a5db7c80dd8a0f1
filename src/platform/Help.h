// The help books: one per language, each a set of HTML topics compiled into the program,
// shown in a help window of our own. Tests install the scripted service to see what was asked.
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

namespace torvane::platform {

class HelpWindow;

class HelpService {
public:
    virtual ~HelpService() = default;
    // Shows `topic` ("Files.htm") of `book` ("TorvaneE"); a missing book or topic shows
    // nothing and reports nothing.
    virtual void showTopic(QWidget* caller, const QString& book, const QString& topic) = 0;
};

// The service in force; the window of our own unless a test installed its own.
HelpService& Help();
// Installs `service` (not owned) or, with nullptr, the window of our own again.
void SetHelpService(HelpService* service);

// The resource path of a topic (":/help/TorvaneE/Files.htm"), empty when the book has no such
// topic or the names try to leave the book.
QString TopicPath(const QString& book, const QString& topic);

class BrowserHelpService final : public HelpService {
public:
    ~BrowserHelpService() override;
    void showTopic(QWidget* caller, const QString& book, const QString& topic) override;
    // The window, once a topic has been shown.
    HelpWindow* window() const;

private:
    QPointer<HelpWindow> window_;
};

struct HelpRequest {
    QString book;
    QString topic;
};

class ScriptedHelpService final : public HelpService {
public:
    void showTopic(QWidget* caller, const QString& book, const QString& topic) override;
    const std::vector<HelpRequest>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

private:
    std::vector<HelpRequest> requests_;
};

}  // namespace torvane::platform
