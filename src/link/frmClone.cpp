// The image transfer window on the transfer runner. It has no button and no close box: a
// running transfer ends only by itself, at the connection question, or by a port error.
#include "link/frmClone.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include "core/ModelTable.h"
#include "link/LinkText.h"
#include "link/LinkWindows.h"
#include "link/TransferSetup.h"
#include "link/frmcloneemb.h"
#include "platform/CloneRunner.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "platform/SerialLines.h"
#include "platform/Twips.h"
#include "ui/Host.h"

namespace torvane::link {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// The window's client area and controls in twips: 1900 twips high with its caption.
constexpr int kClientWidth = 4515;
constexpr int kClientHeight = 1480;
constexpr int kBarLeft = 255, kBarTop = 240, kBarWidth = 4005, kBarHeight = 375;
constexpr int kLabelLeft = 1560, kLabelTop = 840, kLabelHeight = 255;

constexpr int kReadCaption = 1246;
constexpr int kWriteCaption = 1247;
constexpr int kWriteQuestion = 1880;
constexpr int kReadQuestion = 1881;
constexpr int kContinueQuestion = 1882;
constexpr int kReadDone = 1332;
constexpr int kWriteDone = 1333;

QPointer<frmClone> g_loaded;

}  // namespace

frmClone* frmClone::Loaded() {
    return g_loaded.data();
}

frmClone::frmClone(ui::Host& host, TransferKind kind)
    : QDialog(host.DialogOwner(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::MSWindowsFixedSizeDialogHint),
      host_(host),
      kind_(kind) {
    g_loaded = this;
    setObjectName(QStringLiteral("frmClone"));
    const auto tw = [this](int twips) { return platform::TwipsToPixels(twips, this); };
    prgPercent_ = new QProgressBar(this);
    prgPercent_->setObjectName(QStringLiteral("prgPercent"));
    prgPercent_->setTextVisible(false);
    prgPercent_->setGeometry(tw(kBarLeft), tw(kBarTop), tw(kBarWidth), tw(kBarHeight));
    lblPercent_ = new QLabel(this);
    lblPercent_->setObjectName(QStringLiteral("lblPercent"));
    lblPercent_->setGeometry(tw(kLabelLeft), tw(kLabelTop), tw(kClientWidth - kLabelLeft),
                             tw(kLabelHeight));
    setFixedSize(tw(kClientWidth), tw(kClientHeight));

    MSComm1_ = platform::SerialLines().makePort();
    // Over the main window: the set-up error may come before this window has ever shown.
    runner_ = MakeTransferRunner(kind_, *MSComm1_, prgPercent_, lblPercent_, host_.DialogOwner(),
                                 [this](Outcome outcome) { Finished(outcome); });
}

frmClone::~frmClone() {
    ReleaseTransfer(runner_, MSComm1_);
}

bool frmClone::running() const {
    return runner_ && runner_->running();
}

void frmClone::StopTransfer() {
    if (running()) {
        runner_->stop();  // finished(Stopped) closes the window
    }
}

bool frmClone::Form_Load() {
    const std::uint8_t language = LinkLanguage();
    const QString question =
        TextOf(kind_ == TransferKind::Write ? kWriteQuestion : kReadQuestion, language) +
        QStringLiteral("\r\n") + TextOf(kContinueQuestion, language);
    if (platform::ShowMessage(host_.DialogOwner(), question, kLinkTitle, MsgButtons::OkCancel,
                              MsgIcon::Question) != platform::MsgAnswer::Ok) {
        End();
        return false;  // a running embedded read goes on
    }
    StopEmbeddedRead();  // the port is this window's now
    InitCloneFace();
    CmdBegin_Click();
    return true;
}

void frmClone::InitCloneFace() {
    const std::uint8_t language = LinkLanguage();
    const bool write = kind_ == TransferKind::Write;
    setWindowTitle(TextOf(write ? kWriteCaption : kReadCaption, language));
    prgPercent_->setMaximum(ParamsFor(kind_).progressMax);
    prgPercent_->setValue(0);
    lblPercent_->setText(QString::fromStdString(ProgressText(0, 1, language)));
}

void frmClone::CmdBegin_Click() {
    StartTransfer(*runner_);
}

void frmClone::Finished(Outcome outcome) {
    SharedState& s = LinkShared();
    const std::uint8_t language = LinkLanguage();
    switch (outcome) {
        case Outcome::ReadCompleted: {
            hide();
            const CloneMachine& m = runner_->machine();
            // The rows read become the image only now, just before the message.
            ApplyRead(s.image, s.modelCode, m.received(), m.radioModel());
            platform::ShowMessage(host_.DialogOwner(), TextOf(kReadDone, language), kLinkTitle,
                                  MsgButtons::Ok, MsgIcon::Information);
            // The limits first: they write the model code into byte 0x17, which the snapshot
            // must hold as well, or the image would count as changed right after a read.
            SetFreqLimits(s);
            SaveImageCopy(s);
            // The radio's image is not the last file's: a Save asks before it goes there.
            s.imageFromRadio = true;
            // RefreshAll closes this window among its other work.
            CommitLoadWrites(s, [this] { host_.RefreshAll(); });
            host_.SetCaption(QString::fromStdString(BuildCaption(s)));
            break;
        }
        case Outcome::WriteCompleted:
            hide();
            platform::ShowMessage(host_.DialogOwner(), TextOf(kWriteDone, language), kLinkTitle,
                                  MsgButtons::Ok, MsgIcon::Information);
            break;
        case Outcome::EmbeddedCompleted:
        case Outcome::Cancelled:
        case Outcome::Refused:
        case Outcome::PortError:
        case Outcome::Stopped:
            break;
    }
    End();
}

// Closes the window; its opener deletes it once the modal run is over, never inside the
// runner's own event.
void frmClone::End() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (g_loaded == this) {
        g_loaded = nullptr;
    }
    done(QDialog::Accepted);
}

void frmClone::closeEvent(QCloseEvent* event) {
    if (running()) {
        event->ignore();
        return;
    }
    event->accept();
    End();
}

void frmClone::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && running()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmClone::reject() {
    if (running()) {
        return;
    }
    End();
}

}  // namespace torvane::link

namespace torvane::link {
namespace {

// Shows frmClone modally over the main window; a declined confirmation or a port that cannot
// be set up ends it before it is ever shown.
void RunClone(ui::Host& host, TransferKind kind) {
    LinkShared().cloneMode = kind == TransferKind::Write ? 1 : 0;
    const QPointer<frmClone> window = new frmClone(host, kind);
    if (window->Form_Load() && !window->ended()) {
        platform::RunModal(*window);
    }
    if (window) {
        window->deleteLater();
    }
}

}  // namespace

void ReadRadio(ui::Host& host) {
    RunClone(host, TransferKind::Read);
}

void WriteRadio(ui::Host& host) {
    RunClone(host, TransferKind::Write);
}

void CloseCloneWindow() {
    if (frmClone* window = frmClone::Loaded()) {
        window->close();
    }
}

bool TransferRunning() {
    const frmClone* image = frmClone::Loaded();
    const frmcloneemb* embedded = frmcloneemb::Loaded();
    return (image != nullptr && image->running()) || (embedded != nullptr && embedded->running());
}

void StopTransfers() {
    if (frmClone* window = frmClone::Loaded()) {
        window->StopTransfer();
    }
    StopEmbeddedRead();
}

}  // namespace torvane::link
