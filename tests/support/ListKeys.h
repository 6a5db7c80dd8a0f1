// Keys typed at a list the way a user reaches it: on the closed box, then in its open list.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace torvane::test {

// `key` typed on the closed list, then into its open list, which Enter closes again.
inline void TypeOnListAndItsPopup(QComboBox* box, Qt::Key key) {
    QTest::keyClick(box, key);
    box->showPopup();
    QTest::keyClick(box->view(), key);
    QTest::keyClick(box->view(), Qt::Key_Return);
}

}  // namespace torvane::test
