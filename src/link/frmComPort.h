// The serial-port choice: COM1 to COM20 with the device each maps to, only the usable ones
// enabled, the current one selected; OK takes the selection, both buttons show the port in
// the status bar.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "core/PortMap.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace torvane::platform {
class SerialPort;
}

namespace torvane::ui {
class Host;
}

namespace torvane::link {

class frmComPort final : public QDialog {
    Q_OBJECT
public:
    explicit frmComPort(ui::Host& host);
    ~frmComPort() override;

    // Whether COM n's device opens (and closes again) now.
    bool PortUsable(int n);
    void Command1_Click(int index);  // 0 OK, 1 Cancel

    QRadioButton* Option1(int i) const { return Option1_[static_cast<std::size_t>(i)]; }
    QLabel* lblDevice(int i) const { return lblDevice_[static_cast<std::size_t>(i)]; }
    QPushButton* Command1(int i) const { return Command1_[static_cast<std::size_t>(i)]; }
    QGroupBox* Frame1() const { return Frame1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();

    ui::Host& host_;
    PortMap map_{};
    QGroupBox* Frame1_ = nullptr;
    std::array<QRadioButton*, kComPortCount> Option1_{};
    std::array<QLabel*, kComPortCount> lblDevice_{};
    std::array<QPushButton*, 2> Command1_{};
    QButtonGroup* options_ = nullptr;
    std::unique_ptr<platform::SerialPort> MSComm1_;
};

}  // namespace torvane::link
