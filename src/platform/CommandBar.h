// The menu and tool bar of the main window: bands (menus, tool bars, a dock band that hosts a
// window) and their tools, addressed by key and re-created from a layout of one language.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace torvane::platform {

class CommandBar;
struct ToolDef;

// One tool of a band: a command (menu entry or tool-bar button) or, in a dock band, the slot
// that hosts a window. Valid until the next load.
class Tool {
public:
    const QString& key() const { return key_; }
    QString caption() const;
    bool checked() const;
    // Only code sets check marks; a click never toggles them.
    void setChecked(bool on);
    // For a tool of a dock band: `widget` becomes the band's content.
    void setHostedWidget(QWidget* widget);
    // The command behind a menu entry or button; nullptr for a hosting tool.
    QAction* action() const { return action_; }

private:
    friend class CommandBar;
    QString key_;
    QString caption_;
    QAction* action_ = nullptr;
    QDockWidget* host_ = nullptr;
};

// A band: a menu of the menu bar, a tool bar or a dock. Valid until the next load.
class Band {
public:
    enum class Kind { Menu, ToolBar, Dock };

    // The band's key, which is its name.
    const QString& name() const { return key_; }
    const QString& caption() const { return caption_; }
    Kind kind() const { return kind_; }
    // The state code set (or the layout gave), whether or not the window is on screen yet.
    bool visible() const;
    void setVisible(bool on);
    int width() const { return width_; }
    // Width in pixels; used by dock bands.
    void setWidth(int pixels);
    Tool* tool(const QString& key);
    const std::vector<std::unique_ptr<Tool>>& tools() const { return tools_; }
    // The QMenu, QToolBar or QDockWidget.
    QWidget* widget() const;

private:
    friend class CommandBar;
    QString key_;
    QString caption_;
    Kind kind_ = Kind::Menu;
    int width_ = 0;
    QMainWindow* window_ = nullptr;
    QPointer<QMenu> menu_;
    QPointer<QToolBar> toolBar_;
    QPointer<QDockWidget> dock_;
    std::vector<std::unique_ptr<Tool>> tools_;
};

class CommandBar : public QObject {
    Q_OBJECT

public:
    // The picture a layout names for a tool, drawn by the program; a null icon for none.
    using Pictures = std::function<QIcon(const QString& name)>;

    // The bar lives in `window`'s menu bar, tool-bar areas and dock areas; `pictures` gives
    // the tools theirs.
    explicit CommandBar(QMainWindow* window, Pictures pictures = {});
    ~CommandBar() override;

    // Replaces every band and tool with those of the layout at `path` (a resource such as
    // ":/bar/KelmorE.tlb"). Tool bars and docks that the new layout keeps stay where the user
    // put them, with their hosted windows. False, and the bar unchanged, when the layout
    // cannot be read.
    bool load(const QString& path);

    Band* band(const QString& key);
    Tool* tool(const QString& bandKey, const QString& toolKey);
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }
    // Every command key of the loaded layout, once each.
    QStringList commandKeys() const;

    // Lays the window's bars out again after visibility changes.
    void relayout();

signals:
    // A command tool was clicked; delivered from the event loop, after the click's own
    // handling has finished (so the command may re-create the bar).
    void toolClick(const QString& key);
    // The user closed a band with its own close button (never when code hides it).
    void bandClosed(const QString& bandName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* makeAction(const ToolDef& def, QObject* owner);

    QMainWindow* window_;
    Pictures pictures_;
    std::vector<std::unique_ptr<Band>> bands_;
    QPointer<QObject> generation_;  // owns the actions and menus of the present load
};

}  // namespace torvane::platform
