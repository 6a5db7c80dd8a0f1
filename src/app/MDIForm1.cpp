// Placeholder until the main window is built.
#include "app/MDIForm1.h"

#include <QMdiArea>

namespace torvane::app {

namespace {
MDIForm1* g_instance = nullptr;
}

MDIForm1::MDIForm1() : mdiArea_(new QMdiArea(this)) {
    g_instance = this;
    setCentralWidget(mdiArea_);
}

MDIForm1::~MDIForm1() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

MDIForm1* MDIForm1::Instance() { return g_instance; }

QMdiArea* MDIForm1::DocumentArea() const { return mdiArea_; }

void MDIForm1::RefreshAll() {}

}  // namespace torvane::app
