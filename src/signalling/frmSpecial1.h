// The code-table composer: writes the "Special Call" and "Encode ID" cells of the grid row
// that its entry list names; the self ID joins an ANI or PTT ID when the dialog stores it.
#pragma once

#include "signalling/frmSpecial.h"

namespace torvane::signalling {

class frmSpecial1 : public SpecialCallComposer {
    Q_OBJECT

public:
    frmSpecial1(ui::Host& host, frm5Tone& owner);

    QComboBox* Combo3() const { return Combo3_; }

protected:
    void Deliver(const ComposerInput& input) override;

private:
    QComboBox* Combo3_ = nullptr;
};

}  // namespace torvane::signalling
