// The code-table composer: writes the "Special Call" and "Encode ID" cells of the grid row
// that its entry list names; the self ID joins an ANI or PTT ID when the dialog stores it.
#pragma once

#include "signalling/frmSpecial.h"

namespace torvane::signalling {

class frmSpecial1 : public SpecialCallComposer {
    Q_OBJECT

public:
    frmSpecial1(ui::Host& host, frm5Tone& owner);

    QComboBox* Combo3() const { return entries_.List(0); }

protected:
    void Deliver(const ComposerInput& input) override;

private:
    // The entry chosen, 0 to 99.
    struct EntryChoice {
        int entry = 0;
    };
    using Table = ui::FieldTable<frmSpecial1, EntryChoice>;
    static const Table::Row kEntryFields[];

    Table entries_;
};

}  // namespace torvane::signalling
