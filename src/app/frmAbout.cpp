#include "app/frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <string_view>

#include "app/Artwork.h"
#include "core/StringTable.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Twips.h"
#include "ui/AppState.h"

namespace torvane::app {

namespace {

constexpr const char* kProduct = "Torvane";
constexpr const char* kVersion = "v1.20";
constexpr const char* kDate = "2013-11-18";
constexpr int kAboutId = 1118;
constexpr int kOkId = 1156;

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      Image1_(new QLabel(this)),
      Label1_(new QLabel(this)),
      Command1_(new QPushButton(this)) {
    const auto tw = [this](double twips) { return platform::TwipsToPixels(twips, this); };
    setFixedSize(tw(4125), tw(1725));
    setWindowIcon(ProgramIcon());

    Image1_->setGeometry(tw(120), tw(360), tw(1365), tw(960));
    Image1_->setPixmap(RadioPicture(Image1_->size()));

    Label1_->setGeometry(tw(1800), tw(240), tw(2055), tw(855));
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const std::uint8_t language = ui::Shared().language;
    Command1_->setGeometry(tw(2880), tw(1200), tw(1095), tw(375));
    Command1_->setFont(platform::DesignFont(QStringLiteral("宋体"), 9, language));
    Command1_->setDefault(true);
    connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);

    const QString product = QString::fromLatin1(kProduct);
    setWindowTitle(Utf8(Text(kAboutId, language)) + QLatin1Char(' ') + product);
    Command1_->setText(Utf8(Text(kOkId, language)));
    const QString version = language == 1 ? QStringLiteral(" 版本 ") : QStringLiteral(" Version ");
    Label1_->setText(product + version + QString::fromLatin1(kVersion) + QStringLiteral("\n\n") +
                     QString::fromLatin1(kDate));

    platform::ReleaseWhenFinished(this);
}

frmAbout::~frmAbout() = default;

}  // namespace torvane::app
