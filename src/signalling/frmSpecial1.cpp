#include "signalling/frmSpecial1.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <array>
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

constexpr frmSpecial1::Table::Row frmSpecial1::kEntryFields[] = {
    {.name = "Combo3",
     .place = {0, {3240, 240, 1095, 300}, {0, {1440, 240, 1575, 255}}},
     .kind = ui::FieldKind::List,
     .flags = ui::kTypingSearches | ui::kNoneAsFirst,
     .position = ui::Bind<&EntryChoice::entry>()},
};

frmSpecial1::frmSpecial1(ui::Host& host, frm5Tone& owner)
    : SpecialCallComposer(host, owner, false, 0, 2295, static_cast<int>(kEntryMessageMax)),
      entries_(*this, kEntryFields) {
    setObjectName(QStringLiteral("frmSpecial1"));
    Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1_->setText(Str(Text(kChooseEntryText, Language())));
    const std::array<QWidget*, 1> frames{frame_};
    const std::array<QLabel*, 1> labels{Label1_};
    entries_.Build(frames, labels);
    std::vector<std::string> numbers;
    for (std::size_t k = 0; k < fivetone::kCodeEntryCount; ++k) {
        numbers.push_back(std::to_string(k));
    }
    ui::FillList(Combo3(), {numbers.begin(), numbers.end()});
    entries_.Load({std::max(0, owner.CodeGrid().currentRow() - 1)});
}

void frmSpecial1::Deliver(const ComposerInput& input) {
    const EncodeIdCommit cells = ComposeEntryCells(input, Language());
    EntryChoice choice;
    entries_.Store(choice);
    const int row = choice.entry + 1;
    FiveToneCodeGrid& grid = owner().CodeGrid();
    grid.setCellText(row, FiveToneCodeGrid::kColSpecial, Str(cells.specialCall));
    grid.setCellText(row, FiveToneCodeGrid::kColEncode, Str(cells.encodeId));
}

}  // namespace torvane::signalling
