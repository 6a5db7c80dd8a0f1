// The main window: a multiple-document window with the command bar, the navigation tree in
// a band of it, the status area, and the one dispatch of every bar command. It is the host
// of every window: they reach it only through ui::Host.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "app/WorkGuard.h"
#include "ui/Host.h"

class QLabel;
class QMdiArea;
class QProgressBar;
class QStatusBar;
class QTimer;

namespace torvane::platform {
class CommandBar;
}  // namespace torvane::platform

namespace torvane::app {

class MDIForm1 : public QMainWindow, public ui::Host {
    Q_OBJECT

public:
    // The load handler: start-up in the order the program has always followed. The number
    // format in the shared state is taken as it stands (main() sets it from the system locale).
    MDIForm1();
    ~MDIForm1() override;

    // The host: the main window owns its children (the channel grid lives in its document
    // area) and owns every dialog.
    QWidget* DialogOwner() override;
    QMdiArea* DocumentArea() override;
    // Re-dresses the whole user interface for the current language, view flags and port.
    void RefreshAll() override;
    void SetCaption(const QString& caption) override;
    void SelectTreeItem1() override;
    void StoreChannelGrid() override;
    void RefreshChannelGrid() override;
    void FocusMainWindow() override;
    void OpenMemoryMapModeless() override;
    void ShowPortPanel() override;
    // Bands, status area and their check marks from ViewFlags.
    void ApplyViewSettings();

    // The command dispatch: every tool of the bar arrives here with its key.
    void MainBar_ToolClick(const QString& key);
    // The bar's band-close event.
    void MainBar_BandClose(const QString& bandName);

    // Commits a pending in-place edit of the channel grid; a closed grid stays closed. False
    // when the commit brought the out-of-range message.
    bool EndChannelEdit() override;
    bool ChannelEditOpen() override;
    // The open channel grid's edits into the image, so the command sees them; an untouched
    // grid writes nothing. No snapshot: the snapshot stays the image as the user last had it
    // in a file, fresh, or from the radio.
    void SaveOpenEditors();
    void ShowHelp();
    void ReadRadio();
    void WriteRadio();

    // The data-file commands.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();

    // The keys of the dispatch table, in its order, then those of the area commands.
    static QStringList CommandKeys();

    platform::CommandBar* MainBar() const { return MainBar_; }
    QWidget* PicClone() const { return PicClone_; }
    QStatusBar* MSBar() const { return MSBar_; }
    // Text of panel 1 to 5 of MSBar.
    QString MSBarPanelText(int panel) const;
    QProgressBar* PrgClone() const { return PrgClone_; }

    // No menu of bands and tool bars: only the view commands show and hide them.
    QMenu* createPopupMenu() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The actions of the dispatch table's rows.
    void Exit();
    void ModelInformation();
    void FactoryChannels();
    void RadioInformation();
    void ToggleTreeView();
    void ToggleToolBar();
    void ToggleStatusBar();
    void Cascade();
    void TileVertical();
    void TileHorizontal();
    void ArrangeIcons();
    void CloseAll();
    void About();
    void SwitchToChinese();
    void SwitchToEnglish();
    void SwitchLanguage(std::uint8_t language);
    void Tile(bool sideBySide);
    // The visible windows that are not minimised, and the area above the row of icons.
    struct Arrangement {
        QList<QMdiSubWindow*> windows;
        QRect area;
    };
    Arrangement ArrangeableWindows(QMdiArea::WindowOrder order) const;

    void BuildStatusArea();
    void UpdateClock();
    void SetViewCheck(const char* toolKey, bool on);
    // The caption: the base SetCaption was last given, and " - [child]" once while the active
    // child is maximised. Qt's document area writes its own composition of a title it cached
    // when the child was maximised; every title change is composed again here, never taken
    // as a base.
    QString ComposedCaption() const;
    void ComposeCaption();
    void WatchChild(QObject* child);

    QMdiArea* mdiArea_ = nullptr;
    platform::CommandBar* MainBar_ = nullptr;
    QWidget* PicClone_ = nullptr;
    QStatusBar* MSBar_ = nullptr;
    QLabel* panels_[5] = {};
    QProgressBar* PrgClone_ = nullptr;
    QTimer* clock_ = nullptr;
    bool shutDown_ = false;
    // Asked before a close, a logout or a command lets the user's work go.
    WorkGuard guard_{*this};
    QString baseCaption_;
    bool composingCaption_ = false;

    friend struct DispatchRow;
};

}  // namespace torvane::app
