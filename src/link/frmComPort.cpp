// frmComPort: four rows of five options, each with its mapped device below it. Every opening
// reads the COM map afresh and probes each mapped device once.
#include "link/frmComPort.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/StringTable.h"
#include "link/LinkText.h"
#include "link/LinkWindows.h"
#include "link/frmcloneemb.h"
#include "platform/ModalDialogs.h"
#include "platform/SerialLines.h"
#include "platform/SerialPort.h"
#include "platform/Twips.h"
#include "ui/FixedDialog.h"
#include "ui/Host.h"

namespace torvane::link {
namespace {

// One text serves as both the window title and the frame title.
constexpr int kCaptionId = 1248;
constexpr int kOptionsPerRow = 5;
// This width is also each device label's fixed width, which limits how much of the device name
// shows before elision.
constexpr int kOptionWidthTwips = 1500;  // "COM20" and a short device name below it
constexpr int kButtonWidthTwips = 1215;
constexpr int kButtonHeightTwips = 375;

// The device without its "/dev/" prefix, for the short line below an option.
QString ShortDevice(const std::string& device) {
    // For example, "/dev/ttyUSB0" becomes "ttyUSB0"; any other path is kept whole.
    QString d = QString::fromStdString(device);
    if (d.startsWith(QStringLiteral("/dev/"))) {
        d.remove(0, 5);
    }
    return d;
}

}  // namespace

frmComPort::frmComPort(ui::Host& host)
    : QDialog(host.DialogOwner(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint),
      host_(host) {
    setObjectName(QStringLiteral("frmComPort"));
    const auto tw = [this](int twips) { return platform::TwipsToPixels(twips, this); };
    auto* column = new QVBoxLayout(this);
    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1_);
    options_ = new QButtonGroup(this);
    options_->setExclusive(true);
    for (int i = 0; i < kComPortCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(0);
        // Option i is COM i+1 and has button id i, so checkedId() + 1 is the COM number; it sits
        // in row i / 5, column i % 5 (i = 7, COM8, is row 1, column 2).
        Option1_[k] = new QRadioButton(QStringLiteral("COM%1").arg(i + 1), Frame1_);
        Option1_[k]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        lblDevice_[k] = new QLabel(Frame1_);
        lblDevice_[k]->setObjectName(QStringLiteral("lblDevice_%1").arg(i));
        lblDevice_[k]->setFixedWidth(tw(kOptionWidthTwips));
        // The four-space indent lines the device name up under the option's text rather than its
        // round button.
        lblDevice_[k]->setIndent(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
        options_->addButton(Option1_[k], i);
        cell->addWidget(Option1_[k]);
        cell->addWidget(lblDevice_[k]);
        grid->addLayout(cell, i / kOptionsPerRow, i % kOptionsPerRow);
    }
    column->addWidget(Frame1_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // With auto-default off, neither button takes Enter by itself; keyPressEvent handles Enter
        // instead.
        b->setAutoDefault(false);
        b->setFixedSize(tw(kButtonWidthTwips), tw(kButtonHeightTwips));
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1_[static_cast<std::size_t>(i)] = b;
        buttons->addWidget(b);
        buttons->addStretch();
    }
    column->addLayout(buttons);

    // The port must exist before Form_Load, because PortUsable probes each device with it.
    MSComm1_ = platform::SerialLines().makePort();
    Form_Load();
    // The size is fixed only after Form_Load has set the texts, so sizeHint counts them.
    setFixedSize(sizeHint());
}

frmComPort::~frmComPort() = default;

void frmComPort::Form_Load() {
    const std::uint8_t language = LinkLanguage();
    setWindowTitle(TextOf(kCaptionId, language));
    Frame1_->setTitle(TextOf(kCaptionId, language));
    Command1_[0]->setText(TextOf(kOkTextId, language));
    Command1_[1]->setText(TextOf(kCancelTextId, language));

    // map_ keeps this reading, so PortUsable probes the same devices the labels show.
    map_ = platform::SerialLines().portMap();
    for (int i = 0; i < kComPortCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string& device = map_[k];
        QLabel* label = lblDevice_[k];
        const QString shown = ShortDevice(device);
        // The shown name is elided in the middle to fit the label's width minus its indent; the
        // tooltip keeps the full path, and an empty device disables its label.
        label->setText(label->fontMetrics().elidedText(shown, Qt::ElideMiddle,
                                                       label->width() - label->indent()));
        label->setToolTip(QString::fromStdString(device));
        label->setEnabled(!device.empty());
        // An option can be chosen only when its device passes the open-and-close probe.
        Option1_[k]->setEnabled(PortUsable(i + 1));
    }
    const int current = LinkShared().comPortNumber;
    // A stored number outside 1 to kComPortCount leaves every option unchecked.
    if (current >= 1 && current <= kComPortCount) {
        Option1_[static_cast<std::size_t>(current - 1)]->setChecked(true);
    }
}

bool frmComPort::PortUsable(int n) {
    // n is 1-based: COM n probes map_[n - 1].
    if (n < 1 || n > kComPortCount || !MSComm1_) {
        return false;
    }
    // No 200 ms hold: the open and the close are the whole test.
    return platform::PortUsable(*MSComm1_, map_[static_cast<std::size_t>(n - 1)]);
}

void frmComPort::Command1_Click(int index) {
    if (index == 0) {
        const int checked = options_->checkedId();
        // With nothing checked, checkedId() is -1 and the stored number stays as it was.
        if (checked >= 0) {
            LinkShared().comPortNumber = static_cast<std::uint8_t>(checked + 1);
        }
    }
    // OK and Cancel both show the port panel and accept; only OK changes the number.
    host_.ShowPortPanel();
    accept();
}

// Esc is Cancel, as in every dialog; Enter presses the focused button, which has no default
// role. The close box closes without a change.
void frmComPort::keyPressEvent(QKeyEvent* event) {
    // Enter is handled first; Esc takes the same path as Cancel, so the port panel is shown too.
    if (ui::PressFocusedButtonOnEnter(*event, *this)) {
        event->accept();
        return;
    }
    if (ui::EscapeCancels(*event, *this)) {
        event->accept();
        Command1_Click(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace torvane::link

namespace torvane::link {

void OpenComPort(ui::Host& host) {
    // The read is stopped before the dialog is built, since building it probes every mapped
    // device.
    StopEmbeddedRead();  // its port would probe as busy
    auto* dialog = new frmComPort(host);
    // The guard skips deleteLater if the dialog was already destroyed during the modal run.
    const QPointer<frmComPort> guard(dialog);
    platform::RunModal(*dialog);
    if (guard) {
        guard->deleteLater();
    }
}

}  // namespace torvane::link
