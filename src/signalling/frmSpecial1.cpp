#include "signalling/frmSpecial1.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <string>
#include <vector>

#include "core/FiveToneRegions.h"
#include "core/StringTable.h"
#include "signalling/frm5Tone.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::signalling {

namespace {

constexpr int kChooseEntryText = 12013;

using ui::Str;

}  // namespace

frmSpecial1::frmSpecial1(ui::Host& host, frm5Tone& owner)
    : SpecialCallComposer(host, owner, false, 0, 2295, static_cast<int>(kEntryMessageMax)) {
    setObjectName(QStringLiteral("frmSpecial1"));
    Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1_->setText(Str(Text(kChooseEntryText, Language())));
    ui::Place(Label1_, {1440, 240, 1575, 255});

    Combo3_ = new QComboBox(frame_);
    Combo3_->setObjectName(QStringLiteral("Combo3"));
    ui::Place(Combo3_, {3240, 240, 1095, 300});
    std::vector<std::string> numbers;
    for (std::size_t k = 0; k < fivetone::kCodeEntryCount; ++k) {
        numbers.push_back(std::to_string(k));
    }
    ui::FillList(Combo3_, {numbers.begin(), numbers.end()});
    ui::SelectEntry(Combo3_, std::max(0, owner.CodeGrid().currentRow() - 1));
    EnterMovesOn(Combo3_);
}

void frmSpecial1::Deliver(const ComposerInput& input) {
    const EncodeIdCommit cells = ComposeEntryCells(input, Language());
    const int row = std::max(0, Combo3_->currentIndex()) + 1;
    FiveToneCodeGrid& grid = owner().CodeGrid();
    grid.setCellText(row, FiveToneCodeGrid::kColSpecial, Str(cells.specialCall));
    grid.setCellText(row, FiveToneCodeGrid::kColEncode, Str(cells.encodeId));
}

}  // namespace torvane::signalling
