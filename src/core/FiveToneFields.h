// The five-tone dialog's fields over the image: each list's entries and its index-to-byte rule,
// the information-code groups with their function rules, the load of every control and of the
// code grid, and the save in the dialog's order. The window only shows what these return.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FiveTone.h"
#include "core/Image.h"
#include "core/NumberFormat.h"

namespace torvane {

// The dialog's lists (the Combo1 members that share a list share its kind).
enum class FiveToneList {
    Standard,          // Combo1(0), (14), (16): the 14 standard names
    DecodingResponse,  // Combo1(1): None, Beep Tone, Beep Tone & Respond
    ToneLength,        // Combo1(2), (15), (17): "30".."100", stored index + 3
    Delay,             // Combo1(3), (5), (7): "10".."2550" (255 entries), stored index + 1
    AutoReset,         // Combo1(4): "0.0".."25.0", stored index
    PttIdPause,        // Combo1(6): "Off", "5".."75"; stored 0 or index + 4
    StopCode,          // Combo1(8): "Off", "B", "C", "D", "F"; stored 0, 11, 12, 13, 15
    StopTime,          // Combo1(9): "0".."2550", stored index
    DecodeTime,        // Combo1(13): "0".."2000", stored index
    InfoGroup,         // Combo1(10): "1".."8", not stored
    Function,          // Combo1(11): the seven functions, stored index
};

// The entries in list order; the times with one decimal are written with the locale's
// separator.
std::vector<std::string> FiveToneListEntries(FiveToneList list, std::uint8_t language,
                                             const NumberFormat& fmt);
// The entry a stored byte selects (the load's rule; a value not offered selects entry 0).
int FiveToneListIndex(FiveToneList list, std::uint8_t stored);
// The byte an entry stores; an index outside the list is a programming error.
std::uint8_t FiveToneListValue(FiveToneList list, int index);
// The value a reader takes for a stored byte: what the load shows and the next save writes.
inline std::uint8_t FiveToneReadValue(FiveToneList list, std::uint8_t stored) {
    return FiveToneListValue(list, FiveToneListIndex(list, stored));
}

// What an information group's function (0..6) decides.
struct InfoFunctionRule {
    int responsesOffered;  // the first 2 or 3 of None, Beep Tone, Beep Tone & Respond
    int preselected;       // the response set when the function is chosen
    bool responseEditable;
    bool nameEditable;  // false: the name is emptied and disabled
};
const InfoFunctionRule& InfoFunctionRuleOf(int function);
// The response list (Combo1(12)) for a function.
std::vector<std::string> InfoResponseEntries(int function, std::uint8_t language);

// The group shown: Combo1(11), Combo1(12), Text4, Text3 with their enabled states.
struct InfoGroupFields {
    int function = 0;                    // Combo1(11) index
    std::vector<std::string> responses;  // Combo1(12) entries
    int response = 0;                    // Combo1(12) index = the stored response (0, 1, 2)
    bool responseEnabled = true;
    bool nameEnabled = false;
    std::string id;    // Text4: 0..12 characters "0"-"9", "A"-"F"
    std::string name;  // Text3: 0..7 characters
};

// The load of group g (0..7). A stored response that the function's list lacks keeps the
// function's preselected response. Reads only.
InfoGroupFields RefreshInfoData(const Image& image, int g, std::uint8_t language);
// The reactions that write at once. Choosing a function (also when the load sets the list)
// writes +0 and the preselected response into +1 and returns the new set-up of Combo1(12)
// and Text3 (function, responses, response, enabled states; name empty: Text3 is emptied
// where it is not editable; id empty and not meant for Text4). Choosing a response writes
// +1; leaving Text4 and Text3 writes the ID and the name.
InfoGroupFields ChooseInfoFunction(Image& image, int g, int function, std::uint8_t language);
void ChooseInfoResponse(Image& image, int g, int response);
void StoreInfoId(Image& image, int g, std::string_view id);
void StoreInfoName(Image& image, int g, std::string_view name);
// OK's store of the group shown.
void SaveInfoData(Image& image, int g, const InfoGroupFields& fields);

// Every control of the dialog and the code grid.
struct FiveToneData {
    std::string selfId;           // TxtID
    std::array<int, 18> combo{};  // Combo1(i) index; (10) is InfoGroup; (11), (12) live in info
    bool sideTone = false;        // Check1
    InfoGroupFields info;         // the group combo[10]
    std::string bot;              // Text5
    std::string eot;              // Text6
    std::array<FiveToneGridRow, 100> grid;  // rows 1..100 = entries 0..99
};

// The load, for the group `infoGroup` (the dialog's refresh starts at 0). Reads only.
FiveToneData Refresh5ToneData(const Image& image, std::uint8_t language, int infoGroup = 0);
// OK's store, in the dialog's order. The self ID must be 5 decimal digits (OK checks it).
void SaveData(Image& image, const FiveToneData& data, std::uint8_t language);

// The self ID as the load shows it: each byte's decimal text (a bad byte gives more than five
// characters, which OK then refuses); and its store, at most its 5 bytes.
std::string ReadSelfId(const Image& image);
void StoreSelfId(Image& image, std::string_view selfId);

}  // namespace torvane
