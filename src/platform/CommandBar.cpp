#include "platform/CommandBar.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <optional>

#include "platform/Resources.h"

namespace torvane::platform {

// A layout as read from its file: plain data, parsed once per path.
struct ToolDef {
    QString key;
    QString caption;
    QString shortcut;
    QString icon;  // the name of the tool's picture ("Save"), which the program draws
    bool check = false;
    bool separator = false;
};

namespace {

struct BandDef {
    QString key;
    Band::Kind kind = Band::Kind::Menu;
    QString caption;
    Qt::ToolBarArea toolBarArea = Qt::TopToolBarArea;
    Qt::DockWidgetArea dockArea = Qt::LeftDockWidgetArea;
    bool visible = true;
    std::vector<ToolDef> tools;
};

struct LayoutDef {
    std::vector<BandDef> bands;
};

constexpr const char* kFormat = "Torvane bar layout 1";
constexpr const char* kBandProperty = "torvaneBand";

// A dock whose first size is the width the bar gives it.
class BandDock : public QDockWidget {
public:
    using QDockWidget::QDockWidget;
    void setPreferredWidth(int w) { preferredWidth_ = w; }
    QSize sizeHint() const override {
        QSize s = QDockWidget::sizeHint();
        if (preferredWidth_ > 0) {
            s.setWidth(preferredWidth_);
        }
        return s;
    }

private:
    int preferredWidth_ = 0;
};

std::optional<Band::Kind> KindOf(const QString& text) {
    if (text == QLatin1String("menu")) {
        return Band::Kind::Menu;
    }
    if (text == QLatin1String("toolbar")) {
        return Band::Kind::ToolBar;
    }
    if (text == QLatin1String("dock")) {
        return Band::Kind::Dock;
    }
    return std::nullopt;
}

std::optional<LayoutDef> ParseLayout(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String(kFormat)) {
        return std::nullopt;
    }
    LayoutDef layout;
    for (const QJsonValue bandValue : root.value(QLatin1String("bands")).toArray()) {
        const QJsonObject b = bandValue.toObject();
        BandDef band;
        band.key = b.value(QLatin1String("key")).toString();
        const auto kind = KindOf(b.value(QLatin1String("kind")).toString());
        if (band.key.isEmpty() || !kind) {
            return std::nullopt;
        }
        band.kind = *kind;
        band.caption = b.value(QLatin1String("caption")).toString();
        band.visible = b.value(QLatin1String("visible")).toBool(true);
        const QString area = b.value(QLatin1String("area")).toString();
        if (area == QLatin1String("bottom")) {
            band.toolBarArea = Qt::BottomToolBarArea;
            band.dockArea = Qt::BottomDockWidgetArea;
        } else if (area == QLatin1String("right")) {
            band.toolBarArea = Qt::RightToolBarArea;
            band.dockArea = Qt::RightDockWidgetArea;
        } else if (area == QLatin1String("left")) {
            band.toolBarArea = Qt::LeftToolBarArea;
            band.dockArea = Qt::LeftDockWidgetArea;
        }
        for (const QJsonValue toolValue : b.value(QLatin1String("tools")).toArray()) {
            const QJsonObject t = toolValue.toObject();
            ToolDef tool;
            tool.separator = t.value(QLatin1String("separator")).toBool(false);
            tool.key = t.value(QLatin1String("key")).toString();
            if (!tool.separator && tool.key.isEmpty()) {
                return std::nullopt;
            }
            tool.caption = t.value(QLatin1String("caption")).toString();
            tool.shortcut = t.value(QLatin1String("shortcut")).toString();
            tool.icon = t.value(QLatin1String("icon")).toString();
            tool.check = t.value(QLatin1String("check")).toBool(false);
            band.tools.push_back(std::move(tool));
        }
        layout.bands.push_back(std::move(band));
    }
    return layout;
}

// The layouts are resources that never change while the program runs: read each once.
const LayoutDef* CachedLayout(const QString& path) {
    static QHash<QString, std::shared_ptr<const LayoutDef>> cache;
    if (const auto it = cache.constFind(path); it != cache.constEnd()) {
        return it->get();
    }
    InitResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto parsed = ParseLayout(file.readAll());
    if (!parsed) {
        return nullptr;
    }
    auto stored = std::make_shared<const LayoutDef>(std::move(*parsed));
    cache.insert(path, stored);
    return stored.get();
}

}  // namespace

// --- Tool ---

QString Tool::caption() const {
    return caption_;
}

bool Tool::checked() const {
    return action_ != nullptr && action_->isChecked();
}

void Tool::setChecked(bool on) {
    if (action_ != nullptr) {
        action_->setChecked(on);
    }
}

void Tool::setHostedWidget(QWidget* widget) {
    if (host_ != nullptr && host_->widget() != widget) {
        host_->setWidget(widget);
    }
}

// --- Band ---

bool Band::visible() const {
    switch (kind_) {
        case Kind::Menu:
            return menu_ != nullptr && menu_->menuAction()->isVisible();
        case Kind::ToolBar:
            return toolBar_ != nullptr && !toolBar_->isHidden();
        case Kind::Dock:
            return dock_ != nullptr && !dock_->isHidden();
    }
    return false;
}

void Band::setVisible(bool on) {
    switch (kind_) {
        case Kind::Menu:
            if (menu_ != nullptr) {
                menu_->menuAction()->setVisible(on);
            }
            break;
        case Kind::ToolBar:
            if (toolBar_ != nullptr) {
                toolBar_->setVisible(on);
            }
            break;
        case Kind::Dock:
            if (dock_ != nullptr) {
                dock_->setVisible(on);
            }
            break;
    }
}

void Band::setWidth(int pixels) {
    width_ = pixels;
    if (auto* dock = static_cast<BandDock*>(dock_.data())) {
        dock->setPreferredWidth(pixels);
        if (!dock->isFloating() && window_ != nullptr) {
            window_->resizeDocks({dock}, {pixels}, Qt::Horizontal);
        }
    }
}

Tool* Band::tool(const QString& key) {
    for (const auto& t : tools_) {
        if (t->key() == key) {
            return t.get();
        }
    }
    return nullptr;
}

QWidget* Band::widget() const {
    switch (kind_) {
        case Kind::Menu:
            return menu_;
        case Kind::ToolBar:
            return toolBar_;
        case Kind::Dock:
            return dock_;
    }
    return nullptr;
}

// --- CommandBar ---

CommandBar::CommandBar(QMainWindow* window, Pictures pictures)
    : QObject(window), window_(window), pictures_(std::move(pictures)) {
    // Nothing may hide a band behind the program's back: no menu of bands and tool bars.
    window_->setContextMenuPolicy(Qt::PreventContextMenu);
    window_->menuBar()->setContextMenuPolicy(Qt::PreventContextMenu);
}

CommandBar::~CommandBar() = default;

QAction* CommandBar::makeAction(const ToolDef& def, QObject* owner) {
    auto* action = new QAction(def.caption, owner);
    if (!def.shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(def.shortcut, QKeySequence::PortableText));
    }
    if (!def.icon.isEmpty()) {
        action->setIcon(pictures_ ? pictures_(def.icon) : QIcon());
        action->setIconVisibleInMenu(false);
    }
    action->setCheckable(def.check);
    const QString key = def.key;
    connect(action, &QAction::triggered, this, [this, action, key](bool checked) {
        // Qt has already flipped a checkable action; the check marks follow the program's
        // state, which the command sets once it has run.
        if (action->isCheckable()) {
            const QSignalBlocker block(action);
            action->setChecked(!checked);
        }
        QMetaObject::invokeMethod(
            this, [this, key] { emit toolClick(key); }, Qt::QueuedConnection);
    });
    return action;
}

bool CommandBar::load(const QString& path) {
    const LayoutDef* layout = CachedLayout(path);
    if (layout == nullptr) {
        return false;
    }

    // Retire the present tools: no shortcut or click may reach them any more, and they go
    // once the event that is running has finished.
    if (generation_ != nullptr) {
        for (QAction* a : generation_->findChildren<QAction*>()) {
            a->setEnabled(false);
            a->setShortcuts({});
        }
        generation_->deleteLater();
    }
    window_->menuBar()->clear();
    for (const auto& band : bands_) {
        if (band->menu_ != nullptr) {
            band->menu_->deleteLater();
        }
        if (band->toolBar_ != nullptr) {
            band->toolBar_->clear();
        }
    }
    auto* generation = new QObject(this);
    generation_ = generation;

    std::vector<std::unique_ptr<Band>> oldBands = std::move(bands_);
    bands_.clear();
    const auto reuse = [&oldBands](const QString& key, Band::Kind kind) -> Band* {
        for (auto& old : oldBands) {
            if (old != nullptr && old->key_ == key && old->kind_ == kind) {
                return old.get();
            }
        }
        return nullptr;
    };

    for (const BandDef& def : layout->bands) {
        auto band = std::make_unique<Band>();
        band->key_ = def.key;
        band->caption_ = def.caption;
        band->kind_ = def.kind;
        band->window_ = window_;
        Band* previous = reuse(def.key, def.kind);

        switch (def.kind) {
            case Band::Kind::Menu: {
                auto* menu = new QMenu(def.caption, window_);
                menu->setObjectName(def.key);
                window_->menuBar()->addMenu(menu);
                band->menu_ = menu;
                for (const ToolDef& t : def.tools) {
                    if (t.separator) {
                        menu->addSeparator();
                        continue;
                    }
                    auto tool = std::make_unique<Tool>();
                    tool->key_ = t.key;
                    tool->caption_ = t.caption;
                    tool->action_ = makeAction(t, generation);
                    menu->addAction(tool->action_);
                    band->tools_.push_back(std::move(tool));
                }
                break;
            }
            case Band::Kind::ToolBar: {
                QToolBar* bar = previous != nullptr ? previous->toolBar_.data() : nullptr;
                if (bar == nullptr) {
                    bar = new QToolBar(window_);
                    bar->setObjectName(def.key);
                    bar->setFloatable(false);
                    bar->setContextMenuPolicy(Qt::PreventContextMenu);
                    window_->addToolBar(def.toolBarArea, bar);
                    bar->setVisible(def.visible);
                }
                bar->setWindowTitle(def.caption);
                band->toolBar_ = bar;
                for (const ToolDef& t : def.tools) {
                    if (t.separator) {
                        // Owned by the generation: a bar that is kept only lets go of its
                        // separators, it does not delete them.
                        auto* separator = new QAction(generation);
                        separator->setSeparator(true);
                        bar->addAction(separator);
                        continue;
                    }
                    auto tool = std::make_unique<Tool>();
                    tool->key_ = t.key;
                    tool->caption_ = t.caption;
                    tool->action_ = makeAction(t, generation);
                    bar->addAction(tool->action_);
                    band->tools_.push_back(std::move(tool));
                }
                break;
            }
            case Band::Kind::Dock: {
                QDockWidget* dock = previous != nullptr ? previous->dock_.data() : nullptr;
                if (dock == nullptr) {
                    dock = new BandDock(window_);
                    dock->setObjectName(def.key);
                    dock->setProperty(kBandProperty, def.key);
                    dock->setFeatures(QDockWidget::DockWidgetClosable |
                                      QDockWidget::DockWidgetMovable |
                                      QDockWidget::DockWidgetFloatable);
                    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
                    dock->setContextMenuPolicy(Qt::PreventContextMenu);
                    dock->installEventFilter(this);
                    window_->addDockWidget(def.dockArea, dock);
                    dock->setVisible(def.visible);
                } else {
                    band->width_ = previous->width_;
                }
                dock->setWindowTitle(def.caption);
                band->dock_ = dock;
                for (const ToolDef& t : def.tools) {
                    if (t.separator) {
                        continue;
                    }
                    auto tool = std::make_unique<Tool>();
                    tool->key_ = t.key;
                    tool->caption_ = t.caption;
                    tool->host_ = dock;
                    band->tools_.push_back(std::move(tool));
                }
                break;
            }
        }
        if (previous != nullptr) {
            // Taken over: the old band no longer owns its container.
            previous->toolBar_ = nullptr;
            previous->dock_ = nullptr;
        }
        bands_.push_back(std::move(band));
    }

    // Bars of the old layout that the new one does not have.
    for (auto& old : oldBands) {
        if (old->toolBar_ != nullptr) {
            old->toolBar_->deleteLater();
        }
        if (old->dock_ != nullptr) {
            if (QWidget* hosted = old->dock_->widget()) {
                hosted->hide();
                hosted->setParent(nullptr);
            }
            old->dock_->deleteLater();
        }
    }
    return true;
}

Band* CommandBar::band(const QString& key) {
    for (const auto& b : bands_) {
        if (b->key_ == key) {
            return b.get();
        }
    }
    return nullptr;
}

Tool* CommandBar::tool(const QString& bandKey, const QString& toolKey) {
    Band* b = band(bandKey);
    return b != nullptr ? b->tool(toolKey) : nullptr;
}

QStringList CommandBar::commandKeys() const {
    QStringList keys;
    for (const auto& b : bands_) {
        for (const auto& t : b->tools_) {
            if (t->action_ != nullptr && !keys.contains(t->key_)) {
                keys << t->key_;
            }
        }
    }
    return keys;
}

void CommandBar::relayout() {
    if (QLayout* layout = window_->layout()) {
        layout->invalidate();
    }
}

bool CommandBar::eventFilter(QObject* watched, QEvent* event) {
    // A dock is closed only by its own close button (code hides it instead).
    if (event->type() == QEvent::Close) {
        const QVariant name = watched->property(kBandProperty);
        if (name.isValid()) {
            emit bandClosed(name.toString());
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace torvane::platform
