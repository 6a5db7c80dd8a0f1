// What the grid's and the channel editor's tests share: a fresh state and default image of a
// model code, a scripted host, message boxes and modal dialogs, and every channel window closed
// afterwards.
#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cstdint>
#include <span>

#include "channels/frmChannel.h"
#include "channels/frmEdit.h"
#include "core/ChannelFields.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/ToneTable.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "support/ModalDialogFixture.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace torvane::test {

inline const NumberFormat kPoint{".", ","};

// A host without a document area: the grid stands as a window of its own, so a test can
// activate it.
class GridHost : public ScriptedHost {
public:
    QMdiArea* DocumentArea() override { return nullptr; }
};

class ChannelTest : public ModalDialogTest {
protected:
    void SetUp() override {
        ModalDialogTest::SetUp();
        Load(3, 0);
        platform::SetMessageBoxService(&boxes_);
    }
    void TearDown() override {
        if (channels::frmEdit* e = platform::Form<channels::frmEdit>::IfLoaded()) {
            e->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (channels::frmChannel* g = platform::Form<channels::frmChannel>::IfLoaded()) {
            g->close();
        }
        ModalDialogTest::TearDown();
        platform::SetMessageBoxService(nullptr);
    }

    // A fresh state and image for a model code and language; the grid is not opened.
    static void Load(std::uint8_t modelCode, std::uint8_t language) {
        SharedState& s = ResetShared(modelCode);
        s.language = language;
        UseNumberFormat(kPoint);
        InitImage(s);
        SetFreqLimits(s);
    }
    // The locale's number format, for the texts shown and the tone lists.
    static void UseNumberFormat(const NumberFormat& fmt) {
        SharedState& s = ui::Shared();
        s.numberFormat = fmt;
        s.toneTable = BuildToneTable(s.language, fmt);
    }

    Image& image() { return ui::Shared().image; }
    std::span<std::uint8_t, 32> Rec(ChannelSlot slot) { return Record(ui::Shared().image, slot); }

    // A channel in use, written into the image.
    void PutChannel(ChannelSlot slot, const char* rx, const char* tx = nullptr) {
        SharedState& s = ui::Shared();
        std::ranges::fill(Rec(slot), 0);
        SetChannelFreq(s, FreqKind::Rx, slot, rx);
        if (tx != nullptr) {
            SetChannelFreq(s, FreqKind::Tx, slot, tx, rx);
        }
        SetChannelEmptyBit(s.image, slot, false);
    }

    platform::ScriptedMessageBoxService boxes_;
    GridHost host_;
};

}  // namespace torvane::test
