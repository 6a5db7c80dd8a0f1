// The emergency dialog as the user sees it: what each list shows for the bytes of row 58,
// the mode and ENI-type rules, and exactly which bytes OK writes (Cancel and the close box
// none).
#include "functions/frmEmg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EmgNoteFixture.h"
#include "core/ChannelRecord.h"
#include "core/DtmfMemory.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "functions/FunctionWindows.h"

namespace torvane::functions {
namespace {

using test::Choose;

void UseDtmfMemory(Image& image, int memory) {  // memory 1..16
    image[DtmfMemoryRecord(static_cast<std::size_t>(memory - 1)).offset + kDtmfMemoryLength] = 4;
}

void DefineFiveToneCodes(Image& image, std::vector<int> codes) {
    std::span<std::uint8_t> map = Bytes(image, region::CodeTableFreeMap);
    std::fill(map.begin(), map.end(), 0xFF);
    for (const int code : codes) {
        SetMapBit(map, static_cast<std::size_t>(code), false);
    }
}

void UseChannel(Image& image, int number) {  // channel number 0..199
    Record(image, static_cast<ChannelSlot>(number + 1))[0] = 0x01;
}

std::vector<std::string> Entries(const QComboBox* box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box->count(); ++i) {
        texts.push_back(box->itemText(i).toStdString());
    }
    return texts;
}

class frmEmgTest : public test::EmgNoteTest {
protected:
    // Opens the dialog, lets `act` look and act, then presses OK.
    void OpenAndOk(const std::function<void(frmEmg&)>& act = {}) {
        Run<frmEmg>(&OpenEmergency, [&](frmEmg& dialog) {
            if (act) {
                act(dialog);
            }
            dialog.CmdOK()->click();
        });
    }
};

// One stored value: what its list shows (nullptr: no entry selected) and what OK writes.
struct ReadCase {
    const char* name;
    std::function<void(Image&)> craft;
    EmgCombo combo;
    const char* shown;
    std::size_t offset;
    std::uint8_t written;
};

TEST_F(frmEmgTest, EachListShowsItsByteByTheReadRuleAndOkWritesTheEntryShown) {
    using Values = std::vector<std::pair<std::size_t, std::uint8_t>>;
    const auto bytes = [](Values values) {
        return [values](Image& image) {
            for (const auto& [offset, value] : values) {
                image[offset] = value;
            }
        };
    };
    const auto dtmf25 = [](std::uint8_t stored) {
        return [stored](Image& image) {
            image[emg::Mode] = 1;
            image[emg::EniType] = kEniDtmf;
            image[emg::Identity] = stored;
            UseDtmfMemory(image, 2);
            UseDtmfMemory(image, 5);
        };
    };
    const auto fiveTone = [](std::vector<int> codes, std::uint8_t stored) {
        return [codes, stored](Image& image) {
            image[emg::Mode] = 1;
            image[emg::EniType] = kEniFiveTone;
            image[emg::Identity] = stored;
            DefineFiveToneCodes(image, codes);
        };
    };
    const ReadCase cases[] = {
        {"mode 5 shows Alarm", bytes(Values{{emg::Mode, 5}}), kEmgMode, "Alarm", emg::Mode, 0},
        {"mode 3", bytes(Values{{emg::Mode, 3}}), kEmgMode, "Both", emg::Mode, 3},
        {"ENI type 3 shows Off",
         bytes(Values{{emg::Mode, 1}, {emg::EniType, 3}, {emg::Identity, 7}}), kEmgEniType, "Off",
         emg::EniType, 0},
        {"identity of Off", bytes(Values{{emg::Mode, 1}, {emg::EniType, 3}, {emg::Identity, 7}}),
         kEmgIdentity, nullptr, emg::Identity, 0},
        {"DTMF 4 is M5", dtmf25(4), kEmgIdentity, "M5", emg::Identity, 4},
        {"DTMF 0 without memory 1", dtmf25(0), kEmgIdentity, nullptr, emg::Identity, 0},
        {"DTMF 0 with memory 1",
         [](Image& image) {
             image[emg::EniType] = kEniDtmf;
             UseDtmfMemory(image, 1);
         },
         kEmgIdentity, "M1", emg::Identity, 0},
        {"five-tone 3 of 0,3,7", fiveTone({0, 3, 7}, 3), kEmgIdentity, "3", emg::Identity, 3},
        {"five-tone 0 of 3,7", fiveTone({3, 7}, 0), kEmgIdentity, nullptr, emg::Identity, 0},
        {"five-tone 9 of 3,7", fiveTone({3, 7}, 9), kEmgIdentity, nullptr, emg::Identity, 0},
        {"five-tone 0 of none", fiveTone({}, 0), kEmgIdentity, "0", emg::Identity, 0},
        {"alarm time 0", bytes(Values{{emg::AlarmTime, 0}}), kEmgAlarmTime, "1", emg::AlarmTime, 1},
        {"alarm time 255", bytes(Values{{emg::AlarmTime, 255}}), kEmgAlarmTime, "255",
         emg::AlarmTime, 255},
        {"0x3A5 in Combo1(4)", bytes(Values{{emg::TxDuration, 7}, {emg::RxDuration, 9}}),
         kEmgTxDuration, "7", emg::TxDuration, 7},
        {"0x3A4 in Combo1(5)", bytes(Values{{emg::TxDuration, 7}, {emg::RxDuration, 9}}),
         kEmgRxDuration, "9", emg::RxDuration, 9},
        {"duration 0", bytes(Values{{emg::RxDuration, 0}}), kEmgRxDuration, "1", emg::RxDuration,
         1},
        {"send select 2", bytes(Values{{emg::SendSelect, 2}}), kEmgSendSelect, "Assigned Channel",
         emg::SendSelect, 0},
        {"send select 1", bytes(Values{{emg::SendSelect, 1}}), kEmgSendSelect, "Selected Channel",
         emg::SendSelect, 1},
        {"cycle 0", bytes(Values{{emg::Cycle, 0}}), kEmgCycle, "Keep", emg::Cycle, 0},
        {"cycle 200", bytes(Values{{emg::Cycle, 200}}), kEmgCycle, "200", emg::Cycle, 200},
        {"channel in use",
         [](Image& image) {
             UseChannel(image, 3);
             UseChannel(image, 12);
             image[emg::Channel] = 12;
         },
         kEmgChannel, "12", emg::Channel, 12},
        {"channel not in use",
         [](Image& image) {
             UseChannel(image, 3);
             image[emg::Channel] = 5;
         },
         kEmgChannel, nullptr, emg::Channel, 0},
        {"channel 200",
         [](Image& image) {
             UseChannel(image, 0);
             image[emg::Channel] = 200;
         },
         kEmgChannel, nullptr, emg::Channel, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        c.craft(image());
        OpenAndOk([&](frmEmg& dialog) {
            const QComboBox* box = dialog.Combo1(c.combo);
            if (c.shown == nullptr) {
                EXPECT_EQ(box->currentIndex(), -1);
                EXPECT_EQ(box->currentText(), "");
            } else {
                EXPECT_EQ(box->currentText().toStdString(), c.shown);
            }
        });
        EXPECT_EQ(image()[c.offset], c.written);
    }
}

TEST_F(frmEmgTest, ListsHoldTheMemoriesCodesAndChannelsInUse) {
    image()[emg::EniType] = kEniDtmf;
    UseDtmfMemory(image(), 2);
    UseDtmfMemory(image(), 5);
    DefineFiveToneCodes(image(), {0, 3, 7});
    UseChannel(image(), 3);
    UseChannel(image(), 199);
    Run<frmEmg>(&OpenEmergency, [&](frmEmg& dialog) {
        EXPECT_EQ(Entries(dialog.Combo1(kEmgIdentity)), (std::vector<std::string>{"M2", "M5"}));
        EXPECT_EQ(Entries(dialog.Combo1(kEmgChannel)), (std::vector<std::string>{"3", "199"}));
        Choose(dialog.Combo1(kEmgEniType), kEniFiveTone);
        EXPECT_EQ(Entries(dialog.Combo1(kEmgIdentity)), (std::vector<std::string>{"0", "3", "7"}));
        EXPECT_EQ(dialog.Combo1(kEmgIdentity)->currentText(), "0");  // first code selected
        EXPECT_EQ(dialog.Combo1(kEmgAlarmTime)->count(), 255);
        EXPECT_EQ(dialog.Combo1(kEmgCycle)->count(), 256);
    });
}

TEST_F(frmEmgTest, TheLoneZeroOfNoDefinedCodeStaysUnselectedAndOkWritesZero) {
    image()[emg::Mode] = 1;
    image()[emg::EniType] = kEniDtmf;
    image()[emg::Identity] = 1;
    UseDtmfMemory(image(), 2);
    DefineFiveToneCodes(image(), {});
    OpenAndOk([](frmEmg& dialog) {
        EXPECT_EQ(dialog.Combo1(kEmgIdentity)->currentText(), "M2");
        Choose(dialog.Combo1(kEmgEniType), kEniFiveTone);
        EXPECT_EQ(Entries(dialog.Combo1(kEmgIdentity)), std::vector<std::string>{"0"});
        EXPECT_EQ(dialog.Combo1(kEmgIdentity)->currentIndex(), -1);
    });
    EXPECT_EQ(image()[emg::EniType], kEniFiveTone);
    EXPECT_EQ(image()[emg::Identity], 0);
}

TEST_F(frmEmgTest, SwitchingTheTypeRebuildsTheIdentityList) {
    image()[emg::Mode] = 2;
    UseDtmfMemory(image(), 4);
    DefineFiveToneCodes(image(), {6});
    OpenAndOk([](frmEmg& dialog) {
        QComboBox* type = dialog.Combo1(kEmgEniType);
        QComboBox* identity = dialog.Combo1(kEmgIdentity);
        Choose(type, kEniDtmf);
        EXPECT_EQ(identity->currentText(), "M4");
        Choose(type, kEniFiveTone);
        EXPECT_EQ(identity->currentText(), "6");
        Choose(type, kEniOff);
        EXPECT_EQ(identity->count(), 0);
    });
    EXPECT_EQ(image()[emg::EniType], kEniOff);
    EXPECT_EQ(image()[emg::Identity], 0);
}

TEST_F(frmEmgTest, TheModeEnablesEitherTheAlarmTimeOrTheTypeIdentityAndDurations) {
    const std::vector<EmgCombo> alarmOff = {kEmgEniType, kEmgIdentity, kEmgTxDuration,
                                            kEmgRxDuration};
    for (int stored = 0; stored <= 4; ++stored) {
        SCOPED_TRACE(stored);
        ResetState();
        image()[emg::Mode] = static_cast<std::uint8_t>(stored);
        Run<frmEmg>(&OpenEmergency, [&](frmEmg& dialog) {
            const bool alarm = stored == 0 || stored == 4;
            for (const EmgCombo combo : alarmOff) {
                EXPECT_EQ(dialog.Combo1(combo)->isEnabled(), !alarm) << combo;
            }
            EXPECT_EQ(dialog.Combo1(kEmgAlarmTime)->isEnabled(), alarm);
            for (const EmgCombo combo : {kEmgSendSelect, kEmgChannel, kEmgCycle, kEmgMode}) {
                EXPECT_TRUE(dialog.Combo1(combo)->isEnabled()) << combo;
            }
            // The user's pick runs the same rule.
            Choose(dialog.Combo1(kEmgMode), alarm ? 1 : 0);
            EXPECT_EQ(dialog.Combo1(kEmgAlarmTime)->isEnabled(), !alarm);
            EXPECT_EQ(dialog.Combo1(kEmgTxDuration)->isEnabled(), alarm);
        });
    }
}

TEST_F(frmEmgTest, OkWritesTheNineFieldsOfRow58AndNoOtherByte) {
    // Every byte of the image set, and row 58 to values each list brings into range.
    for (std::size_t i = 0; i < image().size(); ++i) {
        image()[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    const std::size_t nine[] = {emg::Mode,       emg::EniType,    emg::Identity,
                                emg::AlarmTime,  emg::TxDuration, emg::RxDuration,
                                emg::SendSelect, emg::Channel,    emg::Cycle};
    for (const std::size_t offset : nine) {
        image()[offset] = 0xFE;
    }
    const Image before = image();
    const Image snapshot = ui::Shared().savedImage;
    OpenAndOk();
    for (std::size_t i = 0; i < image().size(); ++i) {
        const bool field = std::find(std::begin(nine), std::end(nine), i) != std::end(nine);
        if (!field) {
            ASSERT_EQ(image()[i], before[i]) << "offset " << i;
        }
    }
    EXPECT_EQ(image()[emg::Mode], 0);
    EXPECT_EQ(image()[emg::EniType], 0);
    EXPECT_EQ(image()[emg::Identity], 0);
    EXPECT_EQ(image()[emg::AlarmTime], 0xFE);
    EXPECT_EQ(image()[emg::SendSelect], 0);
    EXPECT_EQ(image()[emg::Cycle], 0xFE);
    EXPECT_EQ(ui::Shared().savedImage, snapshot);
    EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
}

TEST_F(frmEmgTest, OkOnTheUntouchedDefaultImageWritesOnlyTheTwoDurations) {
    Image expected = image();
    expected[emg::RxDuration] = 1;
    expected[emg::TxDuration] = 1;
    ASSERT_NE(expected, image());
    OpenAndOk();
    EXPECT_EQ(image(), expected);
}

TEST_F(frmEmgTest, CancelAndTheCloseBoxWriteNothing) {
    image()[emg::Mode] = 9;
    image()[emg::Channel] = 77;
    const Image before = image();
    const auto edit = [](frmEmg& dialog) {
        Choose(dialog.Combo1(kEmgMode), 2);
        Choose(dialog.Combo1(kEmgEniType), kEniFiveTone);
        Choose(dialog.Combo1(kEmgCycle), 9);
    };
    Run<frmEmg>(&OpenEmergency, [&](frmEmg& dialog) {
        edit(dialog);
        dialog.CmdCannel()->click();
    });
    EXPECT_EQ(image(), before);
    Run<frmEmg>(&OpenEmergency, [&](frmEmg& dialog) {
        edit(dialog);
        dialog.close();
    });
    EXPECT_EQ(image(), before);
    EXPECT_EQ(host_.Count("SelectTreeItem1"), 2);
}

TEST_F(frmEmgTest, CaptionsAndEntriesComeInTheLanguageAsTheyStand) {
    for (const std::uint8_t language : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(language));
        ResetState();
        ui::Shared().language = language;
        Run<frmEmg>(&OpenEmergency, [&](frmEmg& dialog) {
            const auto text = [&](int id) {
                return QString::fromStdString(std::string(Text(id, language)));
            };
            EXPECT_EQ(dialog.windowTitle(), text(1530));
            EXPECT_EQ(dialog.Label1(1)->text(), text(1052));
            for (int i = 2; i <= 9; ++i) {
                EXPECT_EQ(dialog.Label1(i)->text(), text(1565 + i)) << i;
            }
            // The durations keep their captions, though the Chinese ones say the reverse.
            EXPECT_EQ(dialog.Label1(5)->text(), text(1570));
            EXPECT_EQ(dialog.Label1(6)->text(), text(1571));
            EXPECT_EQ(dialog.CmdOK()->text(), text(1093));
            EXPECT_EQ(dialog.CmdCannel()->text(), text(1094));
            EXPECT_EQ(dialog.Combo1(kEmgMode)->itemText(1), text(1576));
            EXPECT_EQ(dialog.Combo1(kEmgEniType)->itemText(1), "DTMF");
            EXPECT_EQ(dialog.Combo1(kEmgEniType)->itemText(2), "5Tone");
            EXPECT_EQ(dialog.Combo1(kEmgCycle)->itemText(0), text(1505));
        });
    }
    EXPECT_EQ(QString::fromStdString(std::string(Text(1576, 0))),
              QString::fromUtf8("Transpond\xEF\xBC\x8B"
                                "Backgound"));
    EXPECT_EQ(Text(1570, 0), "Duration of TX(s)");
}

}  // namespace
}  // namespace torvane::functions
