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

    QLabel* Image1() const { return Image1_; }
    QLabel* Label1() const { return Label1_; }
    QPushButton* Command1() const { return Command1_; }

private:
    QLabel* Image1_;
    QLabel* Label1_;
    QPushButton* Command1_;
};

}  // namespace torvane::app
