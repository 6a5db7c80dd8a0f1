// The floating editors of an in-place edited grid: a text box or a list laid over the current
// cell. Use: Add(editor, offsets, commit) for each editor, Open(editor, row, col) to lay it
// over a cell and give it the focus; the commit runs when the focus leaves the editor, when
// the grid is pressed (before its current cell moves) and when it scrolls. Commits run their
// body through CommitOnce and hide the editor with Hide, so hiding a focused editor does not
// commit it a second time. A list editor's open list passes Enter to `enter`. A text composed
// on the grid is typed there key by key (TypeCommitOnGrid).
#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

#include "ui/TwipsBox.h"

class QAbstractItemView;
class QComboBox;
class QTableView;
class QWidget;

namespace torvane::ui {

// Where an editor stands over its cell, in twips: the cell's box moved and grown by `by`;
// `ownHeight` keeps the editor's own height (a combo box).
struct CellOffsets {
    TwipsBox by;
    bool ownHeight = false;
};

class CellEditor : public QObject {
    Q_OBJECT

public:
    // `grid` shows the cells; the editors are children of `window`, the grid's window.
    CellEditor(QTableView* grid, QWidget* window);

    // `commit` commits the editor (through CommitOnce); `enter` runs for Enter in a list
    // editor's open list, after the list has closed on the entry it stood on.
    void Add(QWidget* editor, const CellOffsets& offsets, std::function<void()> commit,
             std::function<void()> enter = {});

    // Lays `editor` over the cell (model row and column), shows it and gives it the focus.
    // Call Place first and fill the editor in between when it needs its place to be set up.
    void Place(QWidget* editor, int row, int col);
    void Open(QWidget* editor, int row, int col);
    bool IsOpen(const QWidget* editor) const;
    // Whether an editor of any grid of `window` is open.
    static bool AnyOpenIn(const QWidget& window);

    // Every open editor's commit, in the order they were added.
    void CommitAll();
    // Runs `body` unless a commit runs already.
    void CommitOnce(const std::function<void()>& body);
    bool Committing() const { return committing_; }
    // Hides an editor; the focus it had goes to the grid without committing it again.
    void Hide(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* editor;
        CellOffsets offsets;
        std::function<void()> commit;
        std::function<void()> enter;
    };
    const Entry* Find(const QObject* watched) const;
    bool ListKey(const Entry& entry, QComboBox* box, QEvent* event);

    QTableView* grid_;
    // Kept apart: while the grid is being destroyed it is no longer a table view, and its
    // children still send events through this filter.
    QWidget* viewport_;
    QWidget* window_;
    std::vector<Entry> entries_;
    bool committing_ = false;
};

// An input method's commit to a grid, typed: each character a key press to whatever holds the
// focus in the grid's window by then (the grid, or the editor its first key opened), so that
// the owner's key rules judge it as they judge a key.
void TypeCommitOnGrid(QAbstractItemView* grid, const QString& commit);

}  // namespace torvane::ui
