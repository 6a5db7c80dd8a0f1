// The embedded read: the step machine's embedded parameters on a window that is never shown.
// It closes with the main window, and lets go of the port before frmEmb opens.
#include "link/frmcloneemb.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include "link/LinkText.h"
#include "link/LinkWindows.h"
#include "link/TransferSetup.h"
#include "link/frmEmb.h"
#include "platform/CloneRunner.h"
#include "platform/ModalDialogs.h"
#include "platform/SerialLines.h"
#include "ui/Host.h"

namespace torvane::link {
namespace {

QPointer<frmcloneemb> g_loaded;

}  // namespace

frmcloneemb* frmcloneemb::Loaded() {
    return g_loaded.data();
}

frmcloneemb& frmcloneemb::Get(ui::Host& host) {
    if (g_loaded.isNull()) {
        g_loaded = new frmcloneemb(host);
    }
    return *g_loaded;
}

frmcloneemb::frmcloneemb(ui::Host& host) : QWidget(host.DialogOwner(), Qt::Window), host_(host) {
    setObjectName(QStringLiteral("frmcloneemb"));
    prgPercent_ = new QProgressBar(this);
    lblPercent_ = new QLabel(this);
    if (QWidget* owner = host_.DialogOwner()) {
        owner->installEventFilter(this);
    }

    MSComm1_ = platform::SerialLines().makePort();
    runner_ =
        MakeTransferRunner(TransferKind::Embedded, *MSComm1_, prgPercent_, lblPercent_,
                           host_.DialogOwner(), [this](Outcome outcome) { Finished(outcome); });
}

frmcloneemb::~frmcloneemb() {
    ReleaseTransfer(runner_, MSComm1_);
}

bool frmcloneemb::running() const {
    return runner_ && runner_->running();
}

void frmcloneemb::TransferDatas() {
    StartTransfer(*runner_);
}

void frmcloneemb::StopRead() {
    if (running()) {
        runner_->stop();  // finished(Stopped) closes the window
    } else {
        End();
    }
}

void frmcloneemb::Finished(Outcome outcome) {
    if (outcome == Outcome::EmbeddedCompleted) {
        // The port is closed by now; frmEmb opens in an event of its own, outside the
        // runner's tick.
        ApplyEmbedded(LinkShared().image, runner_->machine().received());
        QMetaObject::invokeMethod(this, &frmcloneemb::ShowInformation, Qt::QueuedConnection);
        return;
    }
    End();
}

void frmcloneemb::ShowInformation() {
    if (ended_) {
        return;
    }
    auto* emb = new frmEmb(host_.DialogOwner(), runner_->machine().received());
    const QPointer<frmEmb> guard(emb);
    platform::RunModal(*emb);
    if (guard) {
        guard->deleteLater();
    }
    End();
}

// Closes the window; it is deleted later, never inside the runner's own event.
void frmcloneemb::End() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (g_loaded == this) {
        g_loaded = nullptr;
    }
    if (QWidget* owner = host_.DialogOwner()) {
        owner->removeEventFilter(this);
    }
    close();
    deleteLater();
}

bool frmcloneemb::eventFilter(QObject* watched, QEvent* event) {
    // The main window closing ends the read with it.
    if (watched == host_.DialogOwner() && event->type() == QEvent::Close && !ended_) {
        StopRead();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace torvane::link

namespace torvane::link {

void StopEmbeddedRead() {
    if (frmcloneemb* window = frmcloneemb::Loaded()) {
        window->StopRead();
    }
}

void StartEmbeddedRead(ui::Host& host) {
    LinkShared().cloneMode = 0;
    frmcloneemb::Get(host).TransferDatas();
}

}  // namespace torvane::link
