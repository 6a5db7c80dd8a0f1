// The about box: product name, version and date in the current language, beside a picture.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace torvane::app {

class frmAbout : public QDialog {
    Q_OBJECT

public:
    // The load handler: sets the texts for the current language.
    // `owner` is the main window.
    explicit frmAbout(QWidget* owner);
    ~frmAbout() override;

    QLabel* Image1() const { return image1_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* Command1() const { return command1_; }

private:
    QLabel* image1_;
    QLabel* label1_;
    QPushButton* command1_;
};

}  // namespace torvane::app
