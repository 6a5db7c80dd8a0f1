// The image transfer window: asks for confirmation, then reads the whole image from the radio
// or writes it back on the transfer runner, shows the progress and commits a completed read.
#pragma once

#include <QDialog>
#include <memory>

#include "core/CloneMachine.h"

class QLabel;
class QProgressBar;

namespace torvane::platform {
class CloneRunner;
class SerialPort;
}  // namespace torvane::platform

namespace torvane::ui {
class Host;
}

namespace torvane::link {

class frmClone final : public QDialog {
    Q_OBJECT
public:
    // kind is Read (CloneMode 0) or Write (CloneMode 1).
    frmClone(ui::Host& host, TransferKind kind);
    ~frmClone() override;

    // The confirmation; once given, a running embedded read is stopped, then InitCloneFace
    // and CmdBegin_Click. False when the user declined (nothing opened, nothing sent, nothing
    // stopped). The window may have ended already (a port error).
    bool Form_Load();
    void InitCloneFace();
    // Sets up the port and starts the transfer from ProgramCommand.
    void CmdBegin_Click();

    bool running() const;
    // Ends a running transfer at once: port closed, nothing committed, the window closes.
    void StopTransfer();
    // The transfer has ended and the window closed (or closes when its modal loop ends).
    bool ended() const { return ended_; }

    QProgressBar* prgPercent() const { return prgPercent_; }
    QLabel* lblPercent() const { return lblPercent_; }

    // The loaded window, if any.
    static frmClone* Loaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void reject() override;

private:
    void Finished(Outcome outcome);
    void End();

    ui::Host& host_;
    TransferKind kind_;
    QProgressBar* prgPercent_ = nullptr;
    QLabel* lblPercent_ = nullptr;
    std::unique_ptr<platform::SerialPort> MSComm1_;
    std::unique_ptr<platform::CloneRunner> runner_;
    bool ended_ = false;
};

}  // namespace torvane::link
