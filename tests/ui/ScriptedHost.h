// A main window for tests: records every call a window makes through the host, and gives
// a plain widget as dialog owner and a real document area.
#pragma once

#include <QMdiArea>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/Host.h"

namespace torvane::test {

class ScriptedHost : public ui::Host {
public:
    ScriptedHost() : owner_(std::make_unique<QWidget>()), area_(new QMdiArea(owner_.get())) {
        owner_->resize(1200, 900);
    }

    QWidget* DialogOwner() override { return owner_.get(); }
    QMdiArea* DocumentArea() override { return area_; }
    void RefreshAll() override { Record("RefreshAll", onRefreshAll); }
    void SetCaption(const QString& caption) override {
        caption_ = caption;
        calls_ << "SetCaption";
    }
    void SelectTreeItem1() override { Record("SelectTreeItem1", onSelectTreeItem1); }
    bool EndChannelEdit() override {
        Record("EndChannelEdit", onEndChannelEdit);
        return editAsTyped;
    }
    bool ChannelEditOpen() override { return editOpen; }
    void StoreChannelGrid() override { Record("StoreChannelGrid", onStoreChannelGrid); }
    void RefreshChannelGrid() override { Record("RefreshChannelGrid", onRefreshChannelGrid); }
    void FocusMainWindow() override { Record("FocusMainWindow", {}); }
    void OpenMemoryMapModeless() override { Record("OpenMemoryMapModeless", {}); }
    void ShowPortPanel() override { Record("ShowPortPanel", {}); }

    // Every call in order, by name.
    const QStringList& Calls() const { return calls_; }
    int Count(const QString& name) const { return static_cast<int>(calls_.count(name)); }
    void ClearCalls() { calls_.clear(); }
    const QString& Caption() const { return caption_; }

    // Optional actions a test hangs on a call, run after it is recorded.
    std::function<void()> onRefreshAll;
    std::function<void()> onSelectTreeItem1;
    std::function<void()> onEndChannelEdit;
    std::function<void()> onStoreChannelGrid;
    std::function<void()> onRefreshChannelGrid;
    // What the grid's edit answers: whether a cell editor is open, and whether ending it kept
    // the value as typed (false: the out-of-range message came and the cell was corrected).
    bool editOpen = false;
    bool editAsTyped = true;

private:
    void Record(const char* name, const std::function<void()>& action) {
        calls_ << QString::fromLatin1(name);
        if (action) {
            action();
        }
    }

    std::unique_ptr<QWidget> owner_;
    QMdiArea* area_;
    QStringList calls_;
    QString caption_;
};

}  // namespace torvane::test
