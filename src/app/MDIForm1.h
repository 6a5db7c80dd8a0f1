// The main window: a multiple-document window with the command bar, the navigation tree in
// a band of it, the status area, and the one dispatch of every bar command.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace torvane::app {

class MDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    // The load handler: start-up in the order the program has always followed.
    MDIForm1();
    ~MDIForm1() override;

    // The main window, or nullptr before start-up created it (and in tests without one).
    static MDIForm1* Instance();

    // Where child windows (the channel grid) live.
    QMdiArea* DocumentArea() const;

    void RefreshAll();

private:
    QMdiArea* mdiArea_ = nullptr;
};

}  // namespace torvane::app
