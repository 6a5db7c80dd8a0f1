// The model dialog: the radio's band variant chosen from a list; another band, once the
// warning is confirmed, replaces the whole image by that model's default image.
#pragma once

#include <cstdint>

#include "ui/FixedDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace torvane::ui {
class Host;
}

namespace torvane::app {

// Enter in the band list moves the focus on and presses only a focused button, as in every
// other dialog (the kit's fixed dialog); Esc and the close box are Cancel.
class frmModel : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: RefreshModelFace, then RefreshModelData.
    // OK and the close reach the main window, the grid and the tree through `host`.
    explicit frmModel(ui::Host& host);
    ~frmModel() override;

    // Caption, labels, button texts and both lists for the current language; remembers
    // ModelCode as OldModelCode.
    void RefreshModelFace();
    // Selects "Torvane" and the band entry of ModelCode.
    void RefreshModelData();

    QLabel* Label1(int index) const { return Label1_[index == 0 ? 0 : 1]; }
    QComboBox* Combo1(int index) const { return Combo1_[index == 0 ? 0 : 1]; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }

private:
    void Command1_Click();

    QLabel* Label1_[2] = {nullptr, nullptr};
    QComboBox* Combo1_[2] = {nullptr, nullptr};
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;

    std::uint8_t OldModelCode = 0;  // ModelCode when the dialog loaded
};

}  // namespace torvane::app
