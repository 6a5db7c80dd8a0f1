// The one way a window reaches the main window. The main window implements it; tests use a
// scripted host that records the calls. Windows and openers get it handed in, never look it
// up.
#pragma once

class QString;
class QWidget;
class QMdiArea;

namespace torvane::ui {

class Host {
public:
    virtual ~Host();

    // Owner of modal dialogs, message boxes and file dialogs; also what a dialog centres on.
    virtual QWidget* DialogOwner() = 0;
    // The document area that holds the channel grid.
    virtual QMdiArea* DocumentArea() = 0;
    // Every open window from the image, the bar and tree in the current language.
    virtual void RefreshAll() = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // Selects the tree's node "Item1" without running its action.
    virtual void SelectTreeItem1() = 0;
    // Commits the channel grid's pending in-place edit. False when the commit brought the
    // out-of-range message: the cell shows a value the user did not type, and the command
    // that ended the edit does not go on, so the user sees it first.
    virtual bool EndChannelEdit() = 0;
    // Whether the channel grid has a cell editor open: an edit that EndChannelEdit commits.
    virtual bool ChannelEditOpen() = 0;
    // The open channel grid's edits not yet stored into the image (no snapshot; an untouched
    // grid writes nothing), and the grid back from the image.
    virtual void StoreChannelGrid() = 0;
    virtual void RefreshChannelGrid() = 0;
    virtual void FocusMainWindow() = 0;
    virtual void OpenMemoryMapModeless() = 0;
    // Panel 3 of the status area: "COM" and the port number.
    virtual void ShowPortPanel() = 0;
};

}  // namespace torvane::ui
