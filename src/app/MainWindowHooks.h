// What the data-file commands and the model dialog need of the main window and the channel
// grid, as plain hooks: the main window hands in its own, tests stand in for it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace torvane::app {

// An empty hook does nothing (an empty dialogOwner gives no owner).
struct MainWindowHooks {
    std::function<void()> endChannelEdit;            // commit the grid's pending in-place edit
    std::function<void()> refreshAll;                // every open window from the image
    std::function<void(const QString&)> setCaption;  // the main window's caption
    std::function<void()> focusMainWindow;           // give the keyboard focus to the main window
    std::function<QWidget*()> dialogOwner;           // owner of message boxes and file dialogs
    std::function<void()> storeChannelGrid;          // the open grid into the image, no snapshot
    std::function<void()> refreshChannelGrid;        // the open grid from the image
    std::function<void()> selectTreeItem1;           // select the tree's "Item1", opening nothing

    void EndChannelEdit() const { Call(endChannelEdit); }
    void RefreshAll() const { Call(refreshAll); }
    void SetCaption(const QString& caption) const {
        if (setCaption) {
            setCaption(caption);
        }
    }
    void FocusMainWindow() const { Call(focusMainWindow); }
    QWidget* DialogOwner() const { return dialogOwner ? dialogOwner() : nullptr; }
    void StoreChannelGrid() const { Call(storeChannelGrid); }
    void RefreshChannelGrid() const { Call(refreshChannelGrid); }
    void SelectTreeItem1() const { Call(selectTreeItem1); }

private:
    static void Call(const std::function<void()>& hook) {
        if (hook) {
            hook();
        }
    }
};

// Hooks that reach the main window (MDIForm1::Instance(), when there is one), the channel grid
// and the navigation tree (when they are loaded) by their public operations.
MainWindowHooks MainWindowDefaults();

// Selects the navigation tree's node "Item1" without running its action, as every editor
// dialog does when it closes.
void SelectTreeItem1();

}  // namespace torvane::app
