// The default hooks: the main window, the channel grid and the navigation tree reached by
// their public operations.
#include "app/MainWindowHooks.h"

#include "app/MDIForm1.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "platform/Form.h"

namespace torvane::app {

namespace {

using GridForm = platform::Form<channels::frmChannel>;

}  // namespace

void SelectTreeItem1() {
    if (frmTreeView* tree = platform::Form<frmTreeView>::IfLoaded()) {
        tree->SelectItem1();
    }
}

MainWindowHooks MainWindowDefaults() {
    MainWindowHooks hooks;
    hooks.endChannelEdit = [] {
        if (MDIForm1* main = MDIForm1::Instance()) {
            main->EndChannelEdit();
        }
    };
    hooks.refreshAll = [] {
        if (MDIForm1* main = MDIForm1::Instance()) {
            main->RefreshAll();
        }
    };
    hooks.setCaption = [](const QString& caption) {
        if (MDIForm1* main = MDIForm1::Instance()) {
            main->setWindowTitle(caption);
        }
    };
    hooks.focusMainWindow = [] {
        if (MDIForm1* main = MDIForm1::Instance()) {
            main->activateWindow();
            main->setFocus(Qt::OtherFocusReason);
        }
    };
    hooks.dialogOwner = []() -> QWidget* { return MDIForm1::Instance(); };
    hooks.storeChannelGrid = [] {
        if (channels::frmChannel* grid = GridForm::IfLoaded()) {
            grid->SaveData();
        }
    };
    hooks.refreshChannelGrid = [] {
        if (channels::frmChannel* grid = GridForm::IfLoaded()) {
            grid->RefreshChannel();
        }
    };
    hooks.selectTreeItem1 = [] { SelectTreeItem1(); };
    return hooks;
}

}  // namespace torvane::app
