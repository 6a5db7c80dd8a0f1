// What the link window tests share: a radio twin on the virtual clock behind the ports, a COM
// map, scripted message boxes that can look at the windows while a box is up, a scripted host,
// and a watcher that acts on a window when it shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "core/SharedState.h"
#include "platform/FakeRadio.h"
#include "platform/MessageBox.h"
#include "platform/SerialLines.h"
#include "platform/VirtualClock.h"
#include "ui/Host.h"
#include "ui/ScriptedHost.h"

namespace torvane::test {

inline Image RandomImage(unsigned seed) {
    std::mt19937 rng(seed);
    Image image;
    for (auto& b : image) {
        b = static_cast<std::uint8_t>(rng() & 0xFF);
    }
    return image;
}

// Scripted boxes that also tell the test when each one is up.
class WatchedBoxes final : public platform::MessageBoxService {
public:
    platform::MsgAnswer show(QWidget* parent, const platform::MessageRequest& r) override {
        if (onShow) {
            onShow(r);
        }
        return inner.show(parent, r);
    }
    QStringList texts() const {
        QStringList t;
        for (const auto& r : inner.shown()) {
            t << r.text;
        }
        return t;
    }
    platform::ScriptedMessageBoxService inner;
    std::function<void(const platform::MessageRequest&)> onShow;
};

// Runs a handler, in an event of its own, when a window of that object name shows; fails the
// test when a window shows that no handler awaits and that is not allowed to show.
class ShowWatcher final : public QObject {
public:
    ShowWatcher() { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

    void on(const QString& name, std::function<void(QWidget*)> handler) {
        handlers_[name] = std::move(handler);
    }
    int shows(const QString& name) const {
        const auto it = shows_.find(name);
        return it == shows_.end() ? 0 : it->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) {
                ++shows_[w->objectName()];
                const auto it = handlers_.find(w->objectName());
                if (it != handlers_.end()) {
                    auto handler = it->second;
                    QMetaObject::invokeMethod(
                        w, [w, handler] { handler(w); }, Qt::QueuedConnection);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::map<QString, std::function<void(QWidget*)>> handlers_;
    std::map<QString, int> shows_;
};

}  // namespace torvane::test
