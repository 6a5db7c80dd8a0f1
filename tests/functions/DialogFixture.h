// Opens a function dialog the way the bar and the tree do, through the scripted modal
// service, and hands it to the test while it is shown and active.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ChannelRecord.h"
#include "core/DefaultImage.h"
#include "core/Regions.h"
#include "platform/ModalDialogs.h"
#include "support/ImageFixtures.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace torvane::test {

// A list box's entries, and the texts a list should hold, in a form that compares and prints.
inline QStringList Entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    return texts;
}

inline QStringList Entries(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) {
        out << QString::fromStdString(t);
    }
    return out;
}

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Shared() = SharedState{};
        Shared().modelCode = 49;
        InitImage(Shared());
        platform::SetModalDialogService(&dialogs_);
        host_.DialogOwner()->show();
    }
    void TearDown() override {
        platform::SetModalDialogService(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static SharedState& Shared() { return ui::Shared(); }
    static Image& image() { return ui::Shared().image; }

    // Runs `opener`; `act` gets the dialog shown and active. Whatever it leaves open closes as
    // the close box closes it. Checks that exactly one W came, and "Item1" was selected once.
    template <class W>
    void Open(void (*opener)(ui::Host&), const std::function<void(W&)>& act) {
        host_.ClearCalls();
        const QString name = QString::fromLatin1(W::staticMetaObject.className());
        dialogs_.expect(name, [&act](QDialog& dialog) {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            W* w = qobject_cast<W*>(&dialog);
            ASSERT_NE(w, nullptr);
            act(*w);
        });
        opener(host_);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialogs_.failures().isEmpty()) << dialogs_.failures().join(',').toStdString();
        EXPECT_TRUE(dialogs_.pending().isEmpty());
        EXPECT_EQ(dialogs_.shown(), QStringList{name});
        EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
        dialogs_.clear();
    }

    // The user picks entry `index` of `box` (its activated signal, as a click sends it).
    static void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Types one character as a key press, also one no keyboard layout of the test knows.
    static void TypeChar(QWidget* w, QChar c) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }

    // Every byte differs from its neighbours, so a stray write shows in a whole-image diff.
    static void Pattern(Image& img) { img = PatternedImage(37, 11); }

    static void MarkInUse(Image& img, std::size_t channel) {
        img[region::MemoryChannels.offset + channel * region::kChannelRecordSize + rec::RxFreq] =
            0x01;
    }
    // A record is free when its whole receive frequency is 0.
    static void MarkFree(Image& img, std::size_t channel) {
        const std::size_t at =
            region::MemoryChannels.offset + channel * region::kChannelRecordSize + rec::RxFreq;
        std::fill_n(img.begin() + static_cast<std::ptrdiff_t>(at), rec::RxFreqSize,
                    std::uint8_t{0});
    }

    // The offsets at which two images differ, for a readable failure.
    static std::vector<std::size_t> Diff(const Image& a, const Image& b) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                at.push_back(i);
            }
        }
        return at;
    }

    ScriptedHost host_;
    platform::ScriptedModalDialogService dialogs_;
};

}  // namespace torvane::test
