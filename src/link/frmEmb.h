// The embedded information: the radio's band and production date from the rows just read,
// beside the fixed radio type and version and the boxes the radio leaves empty.
#pragma once

#include <QDialog>
#include <array>

#include "core/CloneProtocol.h"
#include "core/Image.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace torvane::link {

class frmEmb final : public QDialog {
    Q_OBJECT
public:
    // rows: the image as the embedded read received it (its byte 0x17 is the radio's own).
    frmEmb(QWidget* owner, const Image& rows);

    void RefreshEmb();
    void InitEmbFace();
    void LoadEmbData();

    QWidget* Text1(int i) const { return Text1_[static_cast<std::size_t>(i)]; }
    QString BoxText(int i) const;
    QLabel* Label1(int i) const { return Label1_[static_cast<std::size_t>(i)]; }
    QGroupBox* Frame1() const { return Frame1_; }
    QPushButton* CmdClose() const { return CmdClose_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetBoxText(int i, const QString& text);

    Image rows_;
    std::array<QWidget*, kEmbBoxCount> Text1_{};
    std::array<QLabel*, kEmbBoxCount> Label1_{};
    QGroupBox* Frame1_ = nullptr;
    QPushButton* CmdClose_ = nullptr;
};

}  // namespace torvane::link
