// The model dialog: the band list against ModelCode, and the rebuild that OK may ask for.
#include "app/frmModel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <string_view>

#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/StringTable.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "ui/AppState.h"
#include "ui/Host.h"

namespace torvane::app {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

// Places in twips, as the window has always been laid out.
struct TwipsBox {
    int left, top, width, height;
};
constexpr int kClientWidth = 6135;
constexpr int kClientHeight = 2220;
constexpr TwipsBox kLabelBox[2] = {{120, 435, 1215, 255}, {120, 1035, 1215, 255}};
constexpr TwipsBox kComboBox[2] = {{1560, 360, 4215, 300}, {1560, 960, 4215, 300}};
constexpr TwipsBox kOkBox{1560, 1680, 1335, 375};
constexpr TwipsBox kCancelBox{3240, 1680, 1335, 375};

// The dialog's own texts, English and Chinese.
struct FixedText {
    const char* english;
    const char* chinese;
};
constexpr FixedText kCaption{"Model Information", "机型信息"};
constexpr FixedText kLabels[2] = {{"Model", "型号"}, {"Frequencys", "频段"}};
constexpr FixedText kWarningText{"Frequency will be cleared.", "频率数据将被清除。"};
constexpr FixedText kWarningTitle{"Warning", "警告"};
constexpr char kModelName[] = "Torvane";

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Pick(const FixedText& text) {
    return QString::fromUtf8(EffectiveLanguage(ui::Shared().language) == 1 ? text.chinese
                                                                           : text.english);
}

}  // namespace

frmModel::frmModel(ui::Host& host) : ui::FixedDialog(host, kClientWidth, kClientHeight) {
    const auto tw = [this](int twips) { return platform::TwipsToPixels(twips, this); };
    const auto place = [&](QWidget* w, const TwipsBox& b) {
        w->setGeometry(tw(b.left), tw(b.top), tw(b.width), tw(b.height));
    };

    for (int i = 0; i < 2; ++i) {
        Label1_[i] = new QLabel(this);
        Label1_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1_[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        place(Label1_[i], kLabelBox[i]);
        Combo1_[i] = new QComboBox(this);
        Combo1_[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        place(Combo1_[i], kComboBox[i]);
    }
    const QFont buttonFont = platform::DesignFont(QStringLiteral("Times New Roman"), 10.5);
    Command1_ = new QPushButton(this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command2_ = new QPushButton(this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* button : {Command1_, Command2_}) {
        button->setFont(buttonFont);
    }
    place(Command1_, kOkBox);
    place(Command2_, kCancelBox);

    EnterMovesOn(Combo1_[1]);
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);
    // OK, Cancel and the close box all end in the kit's close: the release, then the tree's
    // "Item1".
    platform::ReleaseWhenFinished(this);

    RefreshModelFace();
    RefreshModelData();
}

frmModel::~frmModel() = default;

void frmModel::RefreshModelFace() {
    const std::uint8_t language = ui::Shared().language;
    setWindowTitle(Pick(kCaption));
    for (int i = 0; i < 2; ++i) {
        Label1_[i]->setText(Pick(kLabels[i]));
    }
    Command1_->setText(Utf8(Text(kOkTextId, language)));
    Command2_->setText(Utf8(Text(kCancelTextId, language)));

    Combo1_[0]->clear();
    Combo1_[0]->addItem(QString::fromLatin1(kModelName));
    Combo1_[0]->setEnabled(false);
    Combo1_[1]->clear();
    for (int index = 0; index < kModelListSize; ++index) {
        Combo1_[1]->addItem(Utf8(BandText(ModelListCode(index))));
    }
    OldModelCode = ui::Shared().modelCode;
}

void frmModel::RefreshModelData() {
    Combo1_[0]->setCurrentIndex(0);
    Combo1_[1]->setCurrentIndex(ModelListIndex(ui::Shared().modelCode));
}

void frmModel::Command1_Click() {
    SharedState& s = ui::Shared();
    const int index = Combo1_[1]->currentIndex();
    // The list always has an entry selected; without one the code stays as it is.
    s.modelCode = index >= 0 ? ModelListCode(index) : OldModelCode;
    if (s.modelCode != OldModelCode) {
        const MsgAnswer answer =
            platform::ShowMessage(this, Pick(kWarningText), Pick(kWarningTitle),
                                  MsgButtons::OkCancel, MsgIcon::Exclamation, MsgAnswer::Cancel);
        if (answer == MsgAnswer::Ok) {
            InitImage(s);
            SetFreqLimits(s);
            CommitLoadWrites(s, [this] {
                host().RefreshChannelGrid();
                host().RefreshAll();
            });
            host().SetCaption(QString::fromStdString(BuildCaption(s)));
        } else {
            s.modelCode = OldModelCode;
        }
    }
    accept();
}

}  // namespace torvane::app
