// frmEmb: fourteen read-only boxes with their labels, four of them in the dealer frame.
#include "link/frmEmb.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Regions.h"
#include "link/LinkText.h"
#include "ui/FixedDialog.h"

namespace torvane::link {
namespace {

constexpr int kCaptionId = 1107;
constexpr int kCloseId = 1345;
constexpr int kTypeBox = 3;
constexpr int kBandBox = 4;
constexpr int kDateBox = 6;
constexpr int kVersionBox = 8;
constexpr int kDescriptionBox = 9;
constexpr int kFirstDealerBox = 10;
// The widest band text the boxes must show whole.
constexpr std::string_view kWidestBand = "RX(136-173.99750MHz) TX(144-145.99750MHz) ";

}  // namespace

frmEmb::frmEmb(QWidget* owner, const Image& rows)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      rows_(rows) {
    setObjectName(QStringLiteral("frmEmb"));
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* own = new QGridLayout;
    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* dealer = new QGridLayout(Frame1_);

    const int boxWidth = fontMetrics().horizontalAdvance(Utf8(kWidestBand)) + 16;
    for (int i = 0; i < kEmbBoxCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        QWidget* parent = i >= kFirstDealerBox ? static_cast<QWidget*>(Frame1_) : this;
        QWidget* box = nullptr;
        if (i == kDescriptionBox) {
            auto* text = new QPlainTextEdit(parent);
            text->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
            box = text;
        } else {
            box = new QLineEdit(parent);
        }
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setEnabled(false);
        box->setMinimumWidth(i >= kFirstDealerBox ? boxWidth * 2 / 3 : boxWidth);
        Text1_[k] = box;
        Label1_[k] = new QLabel(parent);
        Label1_[k]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QGridLayout* grid = i >= kFirstDealerBox ? dealer : own;
        const int row = i >= kFirstDealerBox ? i - kFirstDealerBox : i;
        grid->addWidget(Label1_[k], row, 0,
                        i == kDescriptionBox ? Qt::AlignRight | Qt::AlignTop : Qt::Alignment());
        grid->addWidget(box, row, 1);
    }
    // The version box stands on the button face, as the radio's fixed texts do.
    QPalette face = Text1_[kVersionBox]->palette();
    face.setColor(QPalette::Disabled, QPalette::Base, face.color(QPalette::Button));
    Text1_[kVersionBox]->setPalette(face);

    top->addLayout(own);
    top->addWidget(Frame1_, 0, Qt::AlignTop);
    column->addLayout(top);
    CmdClose_ = new QPushButton(this);
    CmdClose_->setObjectName(QStringLiteral("CmdClose"));
    CmdClose_->setAutoDefault(false);
    column->addWidget(CmdClose_, 0, Qt::AlignHCenter);
    connect(CmdClose_, &QPushButton::clicked, this, &QDialog::accept);

    RefreshEmb();
    setFixedSize(sizeHint());
}

// Close has no default role; Enter on it presses it, as in every dialog.
void frmEmb::keyPressEvent(QKeyEvent* event) {
    if (ui::PressFocusedButtonOnEnter(*event, *this)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmEmb::RefreshEmb() {
    InitEmbFace();
    LoadEmbData();
}

void frmEmb::InitEmbFace() {
    const std::uint8_t language = LinkLanguage();
    setWindowTitle(TextOf(kCaptionId, language));
    CmdClose_->setText(TextOf(kCloseId, language));
    Frame1_->setTitle(Utf8(EmbFrameCaption(language)));
    for (int i = 0; i < kEmbBoxCount; ++i) {
        Label1_[static_cast<std::size_t>(i)]->setText(Utf8(EmbLabel(i, language)));
    }
    SetBoxText(kTypeBox, Utf8(kEmbRadioType));
    SetBoxText(kVersionBox, Utf8(kEmbVersion));
}

void frmEmb::LoadEmbData() {
    SetBoxText(kBandBox, Utf8(EmbeddedBandText(rows_[region::ModelCodeByte])));
    const std::string date = EmbProductionDate(rows_);
    SetBoxText(kDateBox, QString::fromLatin1(date.data(), static_cast<qsizetype>(date.size())));
}

QString frmEmb::BoxText(int i) const {
    QWidget* box = Text1(i);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->text();
    }
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

void frmEmb::SetBoxText(int i, const QString& text) {
    QWidget* box = Text1(i);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        line->setCursorPosition(0);
    } else {
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
    }
}

}  // namespace torvane::link
