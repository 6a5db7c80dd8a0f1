#include "app/MDIForm1.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/AreaCommands.h"
#include "app/Artwork.h"
#include "app/DataFileCommands.h"
#include "app/frmAbout.h"
#include "app/frmMemoryMap.h"
#include "app/frmModel.h"
#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "core/DefaultImage.h"
#include "core/FactoryChannels.h"
#include "core/ModelTable.h"
#include "core/SharedState.h"
#include "core/ToneTable.h"
#include "link/LinkWindows.h"
#include "platform/CommandBar.h"
#include "platform/Form.h"
#include "platform/Help.h"
#include "platform/QtTranslations.h"
#include "platform/Session.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "ui/AppState.h"

namespace torvane::app {

namespace {

using channels::frmChannel;
using platform::Form;
using platform::SettingsStore;

constexpr const char* kLayoutEnglish = ":/bar/KelmorE.tlb";
constexpr const char* kLayoutChinese = ":/bar/KelmorC.tlb";
constexpr std::string_view kModelValue = "Model";
constexpr std::string_view kLanguageValue = "Language";
constexpr std::string_view kLanguageValueWritten = "language";

constexpr double kBandTreeWidthTwips = 2900;
constexpr double kStatusAreaHeightTwips = 350;
constexpr double kPrgCloneHeightTwips = 225;
constexpr double kExtraWidthTwips = 700;
constexpr int kPanelCount = 5;
constexpr int kPortPanel = 3;

SettingsStore SettingsFile() {
    return SettingsStore(SettingsStore::DefaultPath());
}

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The dispatch table of the main window's own commands: tool key, whether the open editors
// are stored and the snapshot taken before the action, whether the command stops when ending
// the grid's edit corrected the value typed, whether it replaces the whole image, and the
// action. The commands that open an area's window are in the area table.
struct DispatchRow {
    enum class Store { No, Yes, WhenActing };
    // The commands that keep the image, end it or replace it stop, so that the user sees the
    // corrected cell before it is saved, written or dropped.
    enum class Corrected { GoesOn, Stops };
    // A command that replaces the whole image asks first where work would be lost.
    enum class Image { Keeps, Replaces };
    std::string_view key;
    Store store;
    Corrected corrected;
    Image image;
    void (MDIForm1::*action)();

    static const DispatchRow kTable[];
};

using Corrected = DispatchRow::Corrected;
using Replaces = DispatchRow::Image;

// New and Open ask their own questions.
constexpr DispatchRow DispatchRow::kTable[] = {
    {"miNew", Store::No, Corrected::Stops, Replaces::Keeps, &MDIForm1::FileNew},
    {"miOpen", Store::No, Corrected::Stops, Replaces::Keeps, &MDIForm1::FileOpen},
    {"miSave", Store::Yes, Corrected::Stops, Replaces::Keeps, &MDIForm1::FileSave},
    {"miSave As", Store::Yes, Corrected::Stops, Replaces::Keeps, &MDIForm1::FileSaveAs},
    {"miExit", Store::Yes, Corrected::Stops, Replaces::Keeps, &MDIForm1::Exit},
    {"miModel Information", Store::Yes, Corrected::Stops, Replaces::Keeps,
     &MDIForm1::ModelInformation},
    {"mihelptop", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::ShowHelp},
    {"miIni", Store::No, Corrected::Stops, Replaces::Replaces, &MDIForm1::FactoryChannels},
    {"miRadio Information", Store::No, Corrected::GoesOn, Replaces::Keeps,
     &MDIForm1::RadioInformation},
    {"miTreeView", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::ToggleTreeView},
    {"miToolBar", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::ToggleToolBar},
    {"miStatusBar", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::ToggleStatusBar},
    {"miCascade", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::Cascade},
    {"miTileV", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::TileVertical},
    {"miTileH", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::TileHorizontal},
    {"miArrange", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::ArrangeIcons},
    {"miCloseAll", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::CloseAll},
    {"miAbout", Store::No, Corrected::GoesOn, Replaces::Keeps, &MDIForm1::About},
    {"miChinese", Store::WhenActing, Corrected::GoesOn, Replaces::Keeps,
     &MDIForm1::SwitchToChinese},
    {"miEnglish", Store::WhenActing, Corrected::GoesOn, Replaces::Keeps,
     &MDIForm1::SwitchToEnglish},
};

MDIForm1::MDIForm1() : mdiArea_(new QMdiArea) {
    mdiArea_->viewport()->installEventFilter(this);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { ComposeCaption(); });
    setWindowIcon(ProgramIcon());

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PrgClone_ = new QProgressBar(central);
    PrgClone_->setRange(0, 100);
    PrgClone_->setValue(0);
    PrgClone_->setTextVisible(false);
    PrgClone_->setFixedHeight(platform::TwipsToPixels(kPrgCloneHeightTwips, this));
    PrgClone_->installEventFilter(this);
    column->addWidget(PrgClone_);
    column->addWidget(mdiArea_, 1);
    BuildStatusArea();
    column->addWidget(PicClone_);
    setCentralWidget(central);

    MainBar_ = new platform::CommandBar(this, &ToolPicture);
    connect(MainBar_, &platform::CommandBar::toolClick, this, &MDIForm1::MainBar_ToolClick);
    connect(MainBar_, &platform::CommandBar::bandClosed, this, &MDIForm1::MainBar_BandClose);
    platform::OnLogoutRequest(
        this, [this](platform::LogoutRequest& request) { guard_.LogoutRequested(request); });
    platform::OnSessionEnd(this, [this] { guard_.SessionEnds(); });

    SharedState& s = ui::Shared();
    // The two settings, and model 49's default power-on password kept beside them, from one
    // reading of the file: a file swollen with junk costs its reading once.
    const SettingsText settings = SettingsFile().Read();
    s.modelCode = ModelCodeFromSetting(
        settings.GetRegString(RegRoot::LocalMachine, kSettingsKeyPath, kModelValue));
    s.language = LanguageFromSetting(
        settings.GetRegString(RegRoot::LocalMachine, kSettingsKeyPath, kLanguageValue));
    s.defaultPowerOnPassword = PowerOnPasswordFromSetting(
        settings.GetRegString(RegRoot::LocalMachine, kSettingsKeyPath, kPowerOnPasswordValueName));
    s.comPortNumber = 1;
    // Three quarters of the screen's height, a width to match, centred.
    if (const QScreen* screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        const int height = avail.height() * 3 / 4;
        const int width = static_cast<int>(std::lround(height / 3.0 * 4.0)) +
                          platform::TwipsToPixels(kExtraWidthTwips, this);
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(width, height), avail));
    }
    s.formFlags = 1;
    s.viewFlags = 7;
    s.toneTable = BuildToneTable(s.language, s.numberFormat);
    s.channelRows = 204;
    s.channelCols = 11;
    s.currentFileName = "Untitled";
    s.noteFileName = "new";
    s.appDir = QCoreApplication::applicationDirPath().toStdString();
    if (s.appDir.empty() || s.appDir.back() != '/') {
        s.appDir += '/';
    }
    // The model's default image and limits; then the bar, the tree and the grid show them.
    InitImage(s);
    SetFreqLimits(s);
    // The refresh creates the grid, which loads itself from the image: nothing has changed
    // since for another load to show.
    RefreshAll();
    SetCaption(QString::fromStdString(BuildCaption(s)));
    Form<frmChannel>::Get(*this).showAndRaise();
}

MDIForm1::~MDIForm1() {
    // The document area and its children outlive this part of the window: they must not call
    // back into the caption composition while they go.
    mdiArea_->viewport()->removeEventFilter(this);
    mdiArea_->disconnect(this);
    // Every child window it watches, also one the area no longer lists (a closed one that
    // is not deleted yet).
    for (QMdiSubWindow* w : mdiArea_->findChildren<QMdiSubWindow*>()) {
        w->removeEventFilter(this);
        w->disconnect(this);
    }
}

QWidget* MDIForm1::DialogOwner() {
    return this;
}

QMdiArea* MDIForm1::DocumentArea() {
    return mdiArea_;
}

void MDIForm1::SetCaption(const QString& caption) {
    baseCaption_ = caption;
    ComposeCaption();
}

void MDIForm1::SelectTreeItem1() {
    if (frmTreeView* tree = Form<frmTreeView>::IfLoaded()) {
        tree->SelectItem1();
    }
}

void MDIForm1::StoreChannelGrid() {
    if (frmChannel* grid = Form<frmChannel>::IfLoaded()) {
        grid->StoreEdits();
    }
}

void MDIForm1::RefreshChannelGrid() {
    if (frmChannel* grid = Form<frmChannel>::IfLoaded()) {
        grid->RefreshChannel();
    }
}

void MDIForm1::FocusMainWindow() {
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void MDIForm1::OpenMemoryMapModeless() {
    frmMemoryMap::OpenModeless(this);
}

void MDIForm1::ShowPortPanel() {
    panels_[kPortPanel - 1]->setText(QStringLiteral("COM") +
                                     QString::number(ui::Shared().comPortNumber));
}

void MDIForm1::BuildStatusArea() {
    PicClone_ = new QWidget;
    auto* layout = new QVBoxLayout(PicClone_);
    layout->setContentsMargins(0, 0, 0, 0);
    MSBar_ = new QStatusBar(PicClone_);
    MSBar_->setSizeGripEnabled(false);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new QLabel(MSBar_);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        MSBar_->addWidget(panel, i == kPanelCount - 1 ? 1 : 0);
        panels_[i] = panel;
    }
    layout->addWidget(MSBar_);
    PicClone_->setFixedHeight(std::max(platform::TwipsToPixels(kStatusAreaHeightTwips, this),
                                       MSBar_->sizeHint().height()));

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &MDIForm1::UpdateClock);
    clock_->start();
    UpdateClock();
}

void MDIForm1::UpdateClock() {
    const QLocale locale = QLocale::system();
    panels_[0]->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    panels_[1]->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

QString MDIForm1::MSBarPanelText(int panel) const {
    if (panel < 1 || panel > kPanelCount) {
        return {};
    }
    return panels_[panel - 1]->text();
}

void MDIForm1::RefreshAll() {
    SharedState& s = ui::Shared();
    platform::ApplyQtTranslations(s.language);
    MainBar_->load(QString::fromLatin1(s.language == 0 ? kLayoutEnglish : kLayoutChinese));
    if (platform::Band* band = MainBar_->band(QStringLiteral("StatusBar"))) {
        band->setVisible(false);
    }
    if (platform::Tool* t =
            MainBar_->tool(QStringLiteral("miLanguage"), QStringLiteral("miEnglish"))) {
        t->setChecked(s.language == 0);
    }
    if (platform::Tool* t =
            MainBar_->tool(QStringLiteral("miLanguage"), QStringLiteral("miChinese"))) {
        t->setChecked(s.language != 0);
    }
    frmTreeView& tree = Form<frmTreeView>::Get(*this);
    if (platform::Band* band = MainBar_->band(QStringLiteral("BandTree"))) {
        band->setWidth(platform::TwipsToPixels(kBandTreeWidthTwips, this));
        if (platform::Tool* host = band->tool(QStringLiteral("frmTreeView"))) {
            host->setHostedWidget(&tree);
        }
    }
    ApplyViewSettings();
    tree.RefreshFace();
    if ((s.formFlags & 1) != 0) {
        // A grid that this first use creates has just loaded itself from the image.
        if (frmChannel* grid = Form<frmChannel>::IfLoaded()) {
            grid->RefreshChannel();
        } else {
            Form<frmChannel>::Get(*this);
        }
    }
    link::CloseCloneWindow();
    ShowPortPanel();
}

void MDIForm1::SetViewCheck(const char* toolKey, bool on) {
    if (platform::Tool* t =
            MainBar_->tool(QStringLiteral("miView"), QString::fromLatin1(toolKey))) {
        t->setChecked(on);
    }
}

void MDIForm1::ApplyViewSettings() {
    const std::uint8_t flags = ui::Shared().viewFlags;
    const bool tree = (flags & 1) != 0;
    const bool toolBar = (flags & 2) != 0;
    const bool status = (flags & 4) != 0;
    SetViewCheck("miTreeView", tree);
    if (platform::Band* band = MainBar_->band(QStringLiteral("BandTree"))) {
        band->setVisible(tree);
    }
    SetViewCheck("miToolBar", toolBar);
    if (platform::Band* band = MainBar_->band(QStringLiteral("ToolBar"))) {
        band->setVisible(toolBar);
    }
    SetViewCheck("miStatusBar", status);
    PicClone_->setVisible(status);
    MainBar_->relayout();
}

void MDIForm1::MainBar_BandClose(const QString& bandName) {
    if (bandName != QLatin1String("BandTree")) {
        return;
    }
    SetViewCheck("miTreeView", false);
    ui::Shared().viewFlags &= static_cast<std::uint8_t>(~1U);
}

QStringList MDIForm1::CommandKeys() {
    QStringList keys;
    for (const DispatchRow& row : DispatchRow::kTable) {
        keys << Latin1(row.key);
    }
    for (const AreaCommand& row : AreaCommands()) {
        if (!row.barKey.empty()) {
            keys << Latin1(row.barKey);
        }
    }
    return keys;
}

void MDIForm1::MainBar_ToolClick(const QString& key) {
    // The next command goes on as usual: the user has seen the corrected cell by then.
    const bool asTyped = EndChannelEdit();
    for (const DispatchRow& row : DispatchRow::kTable) {
        if (key == Latin1(row.key)) {
            if (!asTyped && row.corrected == Corrected::Stops) {
                return;
            }
            if (row.store == DispatchRow::Store::Yes) {
                SaveOpenEditors();
            }
            if (row.image == Replaces::Replaces && !guard_.MayReplaceImage()) {
                return;
            }
            (this->*row.action)();
            return;
        }
    }
    if (const AreaCommand* row = FindBarCommand(key.toStdString())) {
        if (!asTyped && row->stopsWhenCorrected) {
            return;
        }
        if (row->saveOpenEditors) {
            SaveOpenEditors();
        }
        if (row->replacesImage && !guard_.MayReplaceImage()) {
            return;
        }
        row->open(*this);
    }
}

bool MDIForm1::EndChannelEdit() {
    // A closed grid has no editor to commit, and stays closed.
    frmChannel* grid = Form<frmChannel>::IfLoaded();
    if (grid == nullptr) {
        return true;
    }
    grid->TakeOutOfRangeShown();  // what an earlier commit showed is no concern of this one
    bool cancel = false;
    if (grid->textEditorVisible()) {
        grid->TxtChannel_Validate(cancel);
    } else if (grid->comboEditorVisible(0)) {
        grid->CboChannel_Validate(0, cancel);
    } else if (grid->comboEditorVisible(1)) {
        grid->CboChannel_Validate(1, cancel);
    } else {
        return true;
    }
    grid->focusGrid();
    return !grid->TakeOutOfRangeShown();
}

bool MDIForm1::ChannelEditOpen() {
    const frmChannel* grid = Form<frmChannel>::IfLoaded();
    return grid != nullptr && (grid->textEditorVisible() || grid->comboEditorVisible(0) ||
                               grid->comboEditorVisible(1));
}

void MDIForm1::SaveOpenEditors() {
    if ((ui::Shared().formFlags & 1) != 0) {
        Form<frmChannel>::Get(*this).StoreEdits();
    }
}

void MDIForm1::ShowHelp() {
    EndChannelEdit();
    const QString book =
        ui::Shared().language == 0 ? QStringLiteral("TorvaneE") : QStringLiteral("TorvaneC");
    platform::Help().showTopic(this, book, QStringLiteral("Files.htm"));
}

void MDIForm1::ReadRadio() {
    ReadFromRadio(*this);
}

void MDIForm1::WriteRadio() {
    WriteToRadio(*this);
}

void MDIForm1::FileNew() {
    DataFileCommands(*this).FileNew();
}
void MDIForm1::FileOpen() {
    DataFileCommands(*this).FileOpen();
}
void MDIForm1::FileSave() {
    DataFileCommands(*this).FileSave();
}
void MDIForm1::FileSaveAs() {
    DataFileCommands(*this).FileSaveAs();
}

// Asks first where work would be lost (closeEvent).
void MDIForm1::Exit() {
    close();
}

void MDIForm1::ModelInformation() {
    Form<frmModel>::ShowModal(*this);
}
void MDIForm1::FactoryChannels() {
    SharedState& s = ui::Shared();
    LoadFactoryChannels(s);
    CommitLoadWrites(s, [this] { RefreshAll(); });
}

// No window of the program belongs to this command.
void MDIForm1::RadioInformation() {}

void MDIForm1::ToggleTreeView() {
    ui::Shared().viewFlags ^= 1U;
    ApplyViewSettings();
}

void MDIForm1::ToggleToolBar() {
    ui::Shared().viewFlags ^= 2U;
    ApplyViewSettings();
}

void MDIForm1::ToggleStatusBar() {
    ui::Shared().viewFlags ^= 4U;
    ApplyViewSettings();
}

// The restored windows overlap from the top-left corner, each one title bar lower and to the
// right, all of one size that fills what the offsets leave of the area, the active one on top.
// (Qt's own cascade sizes a child by its size hint, which the grid, laid out by hand, does not
// give: it shrank to its title bar.)
MDIForm1::Arrangement MDIForm1::ArrangeableWindows(QMdiArea::WindowOrder order) const {
    Arrangement a;
    int iconRow = 0;
    for (QMdiSubWindow* w : mdiArea_->subWindowList(order)) {
        if (!w->isVisible()) {
            continue;
        }
        if (w->isMinimized()) {
            iconRow = std::max(iconRow, w->height());
        } else {
            a.windows << w;
        }
    }
    a.area = mdiArea_->viewport()->rect();
    a.area.setHeight(std::max(1, a.area.height() - iconRow));
    return a;
}

void MDIForm1::Cascade() {
    const auto [windows, area] = ArrangeableWindows(QMdiArea::StackingOrder);
    if (windows.isEmpty()) {
        return;
    }
    const int step = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const int n = static_cast<int>(windows.size());
    // Each window keeps at least two thirds of the area, however many there are.
    const int offsets = std::min(n - 1, std::min(area.width(), area.height()) / 3 / step);
    const QSize size(area.width() - offsets * step, area.height() - offsets * step);
    for (int k = 0; k < n; ++k) {
        QMdiSubWindow* w = windows[k];
        if (w->isMaximized()) {
            w->showNormal();
        }
        const int at = std::min(k, offsets) * step;
        w->setGeometry(QRect(area.topLeft() + QPoint(at, at), size));
        w->raise();
    }
}

void MDIForm1::TileVertical() {
    Tile(true);
}

void MDIForm1::TileHorizontal() {
    Tile(false);
}

// Side by side (vertical tiling) or one above the other (horizontal); more than three windows
// go into a grid. The row of minimised icons along the bottom stays free.
void MDIForm1::Tile(bool sideBySide) {
    const auto [windows, area] = ArrangeableWindows(QMdiArea::CreationOrder);
    if (windows.isEmpty()) {
        return;
    }
    const int n = static_cast<int>(windows.size());
    const int lines = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(n)));
    const int across = sideBySide ? area.width() : area.height();
    const int along = sideBySide ? area.height() : area.width();
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        // The windows that do not divide evenly go into the last lines.
        const int inLine = n / lines + (line >= lines - n % lines ? 1 : 0);
        const int a0 = across * line / lines;
        const int a1 = across * (line + 1) / lines;
        for (int k = 0; k < inLine; ++k) {
            const int b0 = along * k / inLine;
            const int b1 = along * (k + 1) / inLine;
            QMdiSubWindow* w = windows[index++];
            if (w->isMaximized()) {
                w->showNormal();
            }
            const QRect r = sideBySide ? QRect(area.x() + a0, area.y() + b0, a1 - a0, b1 - b0)
                                       : QRect(area.x() + b0, area.y() + a0, b1 - b0, a1 - a0);
            w->setGeometry(r);
        }
    }
}

// The minimised windows' icons in rows along the bottom, left to right.
void MDIForm1::ArrangeIcons() {
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0;
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
        if (!w->isVisible() || !w->isMinimized()) {
            continue;
        }
        const QSize size = w->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        w->move(area.x() + x, bottom - size.height());
        x += size.width();
    }
}

void MDIForm1::CloseAll() {
    SharedState& s = ui::Shared();
    if ((s.formFlags & 1) != 0) {
        Form<frmChannel>::Get(*this).StoreEdits();
    }
    Form<frmChannel>::Close();
    s.formFlags = 0;
}

void MDIForm1::About() {
    Form<frmAbout>::ShowModal(this);
}

void MDIForm1::SwitchToChinese() {
    SwitchLanguage(1);
}

void MDIForm1::SwitchToEnglish() {
    SwitchLanguage(0);
}

void MDIForm1::SwitchLanguage(std::uint8_t language) {
    SharedState& s = ui::Shared();
    const std::uint8_t actsFrom = language == 1 ? 0 : 1;
    if (s.language != actsFrom) {
        return;
    }
    SaveOpenEditors();
    s.language = language;
    if (platform::Tool* t =
            MainBar_->tool(QStringLiteral("miLanguage"), QStringLiteral("miChinese"))) {
        t->setChecked(language == 1);
    }
    if (platform::Tool* t =
            MainBar_->tool(QStringLiteral("miLanguage"), QStringLiteral("miEnglish"))) {
        t->setChecked(language == 0);
    }
    if (!s.toneTable.empty()) {
        s.toneTable[0] = std::string(NoneToneText(language));
    }
    RefreshAll();
}

void MDIForm1::WatchChild(QObject* child) {
    if (auto* window = qobject_cast<QMdiSubWindow*>(child)) {
        window->installEventFilter(this);
        connect(window, &QMdiSubWindow::windowStateChanged, this, &MDIForm1::ComposeCaption,
                Qt::UniqueConnection);
        connect(window, &QWidget::windowTitleChanged, this, &MDIForm1::ComposeCaption,
                Qt::UniqueConnection);
        connect(window, &QObject::destroyed, this, &MDIForm1::ComposeCaption, Qt::UniqueConnection);
    }
}

QString MDIForm1::ComposedCaption() const {
    QString caption = baseCaption_;
    const QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (active == nullptr) {
        // An inactive main window has no active child; the top one counts.
        const auto windows = mdiArea_->subWindowList(QMdiArea::StackingOrder);
        if (!windows.isEmpty()) {
            active = windows.last();
        }
    }
    if (active != nullptr && active->isVisible() && active->isMaximized() &&
        !active->windowTitle().isEmpty()) {
        caption += QStringLiteral(" - [") + active->windowTitle() + QLatin1Char(']');
    }
    return caption;
}

void MDIForm1::ComposeCaption() {
    if (composingCaption_) {
        return;  // the pass below looks again once the title it set has been taken
    }
    composingCaption_ = true;
    // The area answers a title change with one of its own, built from the title it cached
    // when the child was maximised; each pass puts the composed caption back over it.
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        const QString caption = ComposedCaption();
        if (windowTitle() == caption) {
            break;
        }
        setWindowTitle(caption);
    }
    composingCaption_ = false;
}

void MDIForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only SetCaption gives the caption its base: any other title is composed again.
    if (event->type() == QEvent::WindowTitleChange) {
        ComposeCaption();
    }
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event) {
    // Polished, not added: a child being added is not yet a QMdiSubWindow.
    if (watched == mdiArea_->viewport() && event->type() == QEvent::ChildPolished) {
        WatchChild(static_cast<QChildEvent*>(event)->child());
    }
    if (qobject_cast<QMdiSubWindow*>(watched) != nullptr) {
        switch (event->type()) {
            case QEvent::WindowStateChange:
            case QEvent::Close:
            case QEvent::Hide: {
                // The area restores the title it cached when the child was maximised; the
                // caption is composed again once the child is done.
                watched->event(event);
                ComposeCaption();
                return true;
            }
            default:
                break;
        }
    }
    if (watched == PrgClone_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        constexpr Qt::KeyboardModifiers kHeld =
            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        constexpr Qt::KeyboardModifiers kGesture =
            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if (mouse->button() == Qt::RightButton && (mouse->modifiers() & kHeld) == kGesture) {
            frmMemoryMap::OpenModal(this);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QMenu* MDIForm1::createPopupMenu() {
    return nullptr;
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    if (!shutDown_) {
        if (!guard_.MayClose()) {
            event->ignore();
            return;
        }
        shutDown_ = true;
        // The child windows go first; the grid stores itself into the image as it closes.
        mdiArea_->closeAllSubWindows();
        Form<frmChannel>::Close();
        const SharedState& s = ui::Shared();
        // A failed write is not reported: the next start falls back to the defaults.
        const std::string model = std::to_string(s.modelCode);
        const std::string language = std::to_string(s.language);
        SettingsFile().SaveRegStrings(RegRoot::LocalMachine, kSettingsKeyPath,
                                      {{kModelValue, model}, {kLanguageValueWritten, language}});
    }
    event->accept();
}

}  // namespace torvane::app
