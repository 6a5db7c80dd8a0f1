// The navigation tree: the radio's function areas under one root, hosted in the bar's band
// "BandTree"; a click opens the area's window.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <QWidget>

namespace torvane::ui {
class Host;
}

namespace torvane::app {

// The tree control: reports a user's click once it has ended, and never for a double click's
// second release.
class TreeControl : public QTreeWidget {
    Q_OBJECT

public:
    using QTreeWidget::QTreeWidget;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    bool secondClick_ = false;
};

class frmTreeView : public QWidget {
    Q_OBJECT

public:
    // The load handler: builds the eleven nodes and selects "Item1".
    // A click opens its area's window through `host`.
    explicit frmTreeView(ui::Host& host);
    ~frmTreeView() override;

    // Texts of every node for the current language; the root's becomes "Torvane".
    void RefreshFace();

    // Selects the node "Item1" without acting on it; the closing editor dialogs call this.
    void SelectItem1();

    TreeControl* Tree0() const { return Tree0_; }
    // The node of `key`, or nullptr.
    QTreeWidgetItem* Node(const QString& key) const;
    // The node's index, 1 to 11, in the order of creation; 0 for none.
    int IndexOf(const QTreeWidgetItem* node) const;

    // The click dispatch on the selected node, as a user's click runs it.
    void Tree0_Click();

private:
    ui::Host& host_;
    TreeControl* Tree0_;
};

}  // namespace torvane::app
