// The hidden transfer window that reads the embedded information (rows 1 to 15) while the
// main window stays usable, and shows it in frmEmb when the read is complete.
#pragma once

#include <QWidget>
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

class frmcloneemb final : public QWidget {
    Q_OBJECT
public:
    explicit frmcloneemb(ui::Host& host);
    ~frmcloneemb() override;

    // Starts the read of rows 1 to 15, or starts it again from ProgramCommand while one runs;
    // returns at once.
    void TransferDatas();
    // Ends a running read: port closed, nothing committed, the window closes.
    void StopRead();
    bool running() const;

    // The loaded window; Get creates it (hidden, owned by the main window) when there is none.
    static frmcloneemb* Loaded();
    static frmcloneemb& Get(ui::Host& host);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finished(Outcome outcome);
    void ShowInformation();
    void End();

    ui::Host& host_;
    QProgressBar* prgPercent_ = nullptr;  // updated, never seen
    QLabel* lblPercent_ = nullptr;
    std::unique_ptr<platform::SerialPort> MSComm1_;
    std::unique_ptr<platform::CloneRunner> runner_;
    bool ended_ = false;
};

// Ends a running embedded read (port closed, nothing committed); does nothing otherwise.
void StopEmbeddedRead();

}  // namespace torvane::link
