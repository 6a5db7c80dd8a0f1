// The port dialog: the COM map's devices beside their numbers, gaps disabled, a busy current
// port disabled yet selected, OK, Cancel and the close box, and the status panel.
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "LinkFixture.h"
#include "link/LinkWindows.h"
#include "link/frmComPort.h"
#include "ui/AppState.h"

namespace torvane::link {
namespace {

// A line that opens any device but the busy ones, and counts its opens and closes.
class ProbeStub final : public platform::SerialPort {
public:
    // Closes any earlier device, then records the device and stop bits; a busy device fails with
    // InUse and stays closed, so probing COM3 leaves isOpen false.
    std::optional<platform::OpenFailure> open(const std::string& device, int stopBits) override {
        close();
        opened.push_back(device);
        lastStopBits = stopBits;
        if (busy.count(device) != 0) {
            return platform::OpenFailure{PortProblem::InUse, {}};
        }
        open_ = true;
        return std::nullopt;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void clearInput() override {}
    void clearOutput() override {}
    bool write(const Frame&) override { return false; }
    std::vector<std::uint8_t> readAll() override { return {}; }
    void setReceiveThreshold(int) override {}

    // busy lists the devices whose open fails; opened keeps every device passed to open, busy ones
    // included, in call order.
    std::set<std::string> busy;
    std::vector<std::string> opened;
    int lastStopBits = 0;

private:
    bool open_ = false;
};

// Points the serial lines at the stub, maps four COM slots, marks COM3's device busy and makes
// COM3 the current port.
class PortDialog : public ::testing::Test {
protected:
    PortDialog() {
        lines.lines.target = &probe;
        // COM1, COM3, COM5 and COM12 mapped; the rest are gaps.
        lines.lines.map[0] = "/dev/ttyUSB0";
        // Map slots are zero-based, so index 2 is COM3 and index 11 is COM12.
        lines.lines.map[2] = "/dev/ttyS0";
        lines.lines.map[4] = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
        lines.lines.map[11] = "/dev/ttyACM0";
        // The busy device is COM3, the current port, so the dialog has to select a port it cannot
        // open.
        probe.busy = {"/dev/ttyS0"};
        // Resets the shared state so that a port chosen in one test does not carry into the next.
        ui::Shared() = SharedState{};
        ui::Shared().comPortNumber = 3;
    }
    // Flushes deferred deletes so that dialogs freed with deleteLater are destroyed while the stub
    // and the fixture's other members still exist.
    ~PortDialog() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens the dialog through its opener; `act` runs on it once it shows.
    void Open(const std::function<void(frmComPort&)>& act) {
        // The expectation is registered before OpenComPort because the dialog runs modally and act
        // is what ends it.
        modal.dialogs.expect(QStringLiteral("torvane::link::frmComPort"),
                             [act](QDialog& d) { act(static_cast<frmComPort&>(d)); });
        OpenComPort(host);
    }

    ProbeStub probe;
    platform::ScopedSerialLines lines;
    test::ScopedModalDialogs modal;
    test::ScriptedHost host;
};

TEST_F(PortDialog, ShowsTheMapAndEnablesOnlyThePortsThatOpen) {
    bool seen = false;
    Open([&](frmComPort& d) {
        seen = true;
        for (int i = 0; i < kComPortCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d.Option1(i)->text(), QStringLiteral("COM%1").arg(i + 1));
            // Only COM1, COM5 and COM12 open; COM3 is busy and the other slots are gaps.
            EXPECT_EQ(d.Option1(i)->isEnabled(), i == 0 || i == 4 || i == 11);
            EXPECT_EQ(d.Option1(i)->isChecked(), i == 2);  // busy, yet the current port
            // The tooltip holds the full mapped path, so it is empty for a gap.
            EXPECT_EQ(d.lblDevice(i)->toolTip().toStdString(),
                      lines.lines.map[static_cast<std::size_t>(i)]);
        }
        // The label shows only the last part of the path, so ttyUSB0 appears without /dev/.
        EXPECT_EQ(d.lblDevice(0)->text(), QStringLiteral("ttyUSB0"));
        EXPECT_EQ(d.lblDevice(2)->text(), QStringLiteral("ttyS0"));
        EXPECT_TRUE(d.lblDevice(1)->text().isEmpty());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Communication Port"));
        EXPECT_EQ(d.Frame1()->title(), QStringLiteral("Communication Port"));
        EXPECT_EQ(d.Command1(0)->text(), QStringLiteral("OK"));
        EXPECT_EQ(d.Command1(1)->text(), QStringLiteral("Cancel"));
        d.Command1(0)->click();
    });
    EXPECT_TRUE(seen);
    // Each mapped device probed once, with two stop bits, and left closed; gaps not at all.
    EXPECT_EQ(probe.opened, (std::vector<std::string>{lines.lines.map[0], lines.lines.map[2],
                                                      lines.lines.map[4], lines.lines.map[11]}));
    EXPECT_EQ(probe.lastStopBits, 2);
    EXPECT_FALSE(probe.isOpen());
    // One map read per opening, not one per slot.
    EXPECT_EQ(lines.lines.mapReads, 1);
    EXPECT_EQ(ui::Shared().comPortNumber, 3);  // OK on the busy current port keeps it
    // OK on the dialog leads to exactly one ShowPortPanel call on the host.
    EXPECT_EQ(host.Calls(), QStringList{QStringLiteral("ShowPortPanel")});
}

TEST_F(PortDialog, OkTakesTheSelectionCancelEscAndCloseBoxKeepThePort) {
    struct Case {
        const char* name;
        std::function<void(frmComPort&)> act;
        int port;
        int panels;
    };
    // Selects COM12, focuses the given button and presses Return, so Enter acts on whichever
    // button has focus.
    const auto enterOn = [](int button) {
        return [button](frmComPort& d) {
            d.Option1(11)->click();
            d.Command1(button)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d.Command1(button), Qt::Key_Return);
        };
    };
    // port is the expected 1-based port number afterwards; panels is the expected number of
    // ShowPortPanel calls, which is zero only for the close box.
    const Case kCases[] = {
        {"ok",
         [](frmComPort& d) {
             d.Option1(11)->click();
             d.Command1(0)->click();
         },
         12, 1},
        {"cancel",
         [](frmComPort& d) {
             d.Option1(11)->click();
             d.Command1(1)->click();
         },
         3, 1},
        {"close box",
         [](frmComPort& d) {
             d.Option1(11)->click();
             d.close();
         },
         3, 0},
        {"Esc, as Cancel",
         [](frmComPort& d) {
             d.Option1(11)->click();
             QTest::keyClick(d.Option1(11), Qt::Key_Escape);
         },
         3, 1},
        {"Enter on the focused OK", enterOn(0), 12, 1},
        {"Enter on the focused Cancel", enterOn(1), 3, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from COM3 with an empty call list, so the counts below belong to
        // this opening alone.
        ui::Shared().comPortNumber = 3;
        host.ClearCalls();
        // A snapshot taken so the check below can confirm that each opening adds exactly one read.
        const auto reads = lines.lines.mapReads;
        Open(c.act);
        EXPECT_EQ(ui::Shared().comPortNumber, c.port);
        EXPECT_EQ(host.Count(QStringLiteral("ShowPortPanel")), c.panels);
        EXPECT_EQ(lines.lines.mapReads, reads + 1);  // every opening reads the map afresh
    }
}

TEST_F(PortDialog, NothingUsableLeavesTheCurrentPortSelected) {
    // An empty map makes every slot a gap, so no device is probed and no option is enabled.
    lines.lines.map = {};
    // Port 20 is Option1(19); it stays checked even though it is disabled.
    ui::Shared().comPortNumber = 20;
    Open([](frmComPort& d) {
        for (int i = 0; i < kComPortCount; ++i) {
            EXPECT_FALSE(d.Option1(i)->isEnabled());
        }
        EXPECT_TRUE(d.Option1(19)->isChecked());
        d.Command1(0)->click();
    });
    // OK with nothing enabled keeps the current port at 20.
    EXPECT_EQ(ui::Shared().comPortNumber, 20);
    EXPECT_TRUE(probe.opened.empty());
}

}  // namespace
}  // namespace torvane::link
