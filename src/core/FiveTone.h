// Five-tone signalling: the standards and their tone table, the tone-length code, the packed
// digit strings, the repeat tone, and the kinds of code-table entry with their read and store
// rules. Texts are UTF-8; the image holds one Latin-1 byte per character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FieldCodec.h"
#include "core/Image.h"

namespace torvane {

// FiveToneStandard: the index 0..13 of a standard; the same 14 names in every list.
inline constexpr std::size_t kFiveToneStandardCount = 14;
inline constexpr std::array<std::string_view, kFiveToneStandardCount> kFiveToneStandardNames{
    "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI",       "DVEI1", "PDVEI1", "CCIR1",
    "CCIR2", "PCCIR", "EEA",   "EURO SIGNAL", "NATEL", "MODAL",  "CCITT"};

// A stored standard as read: above 13 reads as 0.
constexpr std::uint8_t ReadFiveToneStandard(std::uint8_t stored) {
    return stored < kFiveToneStandardCount ? stored : 0;
}
// The position of a name in the list, or nothing.
std::optional<std::uint8_t> FiveToneStandardOf(std::string_view name);

// Tone-length code n = 3..10 (n x 10 ms); anything else reads as 3.
inline constexpr std::uint8_t kToneLengthMin = 3;
inline constexpr std::uint8_t kToneLengthMax = 10;
constexpr std::uint8_t ReadToneLength(std::uint8_t stored) {
    return stored >= kToneLengthMin && stored <= kToneLengthMax ? stored : kToneLengthMin;
}
// "30".."100" for a code as read; and back, nothing for a text that is no tone length.
std::string ToneLengthText(std::uint8_t stored);
std::optional<std::uint8_t> ToneLengthOf(std::string_view text);

// FiveToneDigitString. Packing stores at most 2 x field.size() digits, writes that count,
// zeroes the field and puts E after an odd last digit. A character other than 0-9, A-F is a
// programming error (the boxes refuse it): asserted, and stored as 0.
void PackFiveToneDigits(Field field, std::uint8_t& count, std::string_view digits);
// The first `count` characters of the field's text, all of it when the count exceeds it.
std::string UnpackFiveToneDigits(ConstField field, std::size_t count);

// RepeatTone: a digit equal to the one before it becomes E; the replaced digit is not
// compared with the next. RepeatTone runs over the whole text.
std::string RepeatTone(std::string_view text);
// The leave rule of a PTT ID code box: in the data form (begins with "E1", 8th character
// "E") only positions 1 to 8 take part, so the message digits never change.
std::string RepeatToneForCode(std::string_view text);
// The read's undo on a shown code of five or six characters: an E at character 2 becomes
// character 1, then an E at character 4 becomes character 3.
std::string RepeatToneUndo(std::string_view code);

// A name field (a group's function name, an entry's name): no text stores zeros, a text is
// blank-padded; at most the field's characters. A character without a one-byte code is a
// programming error: asserted, stored as '?'.
void StoreFiveToneName(Field field, std::string_view name);

// SpecialCallKind and the texts of the grid's "Special Call" column.
enum class SpecialCallKind { Plain, PttId, Ani, Send };
// "" / "PTT ID" / "ANI" / text 12014 of `language`.
std::string SpecialCallText(SpecialCallKind kind, std::uint8_t language);
// The kind of a "Special Call" cell text in `language`; empty text is Plain.
SpecialCallKind SpecialCallKindOf(std::string_view text, std::uint8_t language);
// The Send entry's "Encode ID" text: the code, two U+3000, text 12015 and the message.
std::string SendEncodeIdText(std::string_view code, std::string_view message,
                             std::uint8_t language);

// One row of the code grid, as its cells show it.
struct FiveToneGridRow {
    std::string specialCall;         // column 1
    std::string encodeId;            // column 2
    std::string standard = "ZVEI1";  // column 3
    std::string toneLength = "70";   // column 4
    std::string name;                // column 5
    bool operator==(const FiveToneGridRow&) const = default;
};

// The grid row of entry k (0..99) with the self ID `selfId` (the text of TxtID). A free
// entry gives the blank row ("ZVEI1", "70", no name).
FiveToneGridRow ReadCodeEntry(const Image& image, std::size_t k, std::string_view selfId,
                              std::uint8_t language);
// Stores entry k from its row: standard, tone length, zeroed digits, free-map bit, count and
// digits by kind, name. Bytes +0 and +31 are never written. A row's texts are the grid's:
// a standard or tone length not in its list stores 0 or 3 (asserted).
void StoreCodeEntry(Image& image, std::size_t k, const FiveToneGridRow& row,
                    std::string_view selfId, std::uint8_t language);

// Whether entry k is free (its free-map bit alone decides), and the defined entries in order,
// as the channel editor and the emergency dialog offer them.
bool CodeEntryFree(const Image& image, std::size_t k);
std::vector<std::size_t> DefinedFiveToneCodes(const Image& image);

// The code rules that turn a committed "Encode ID" edit into a kind: the two cells it gives.
struct EncodeIdCommit {
    std::string specialCall;
    std::string encodeId;
};
EncodeIdCommit CommitEncodeId(std::string_view typed, std::string_view selfId,
                              std::uint8_t language);

// A PTT ID code box's text after the self ID changed from `oldId` to `newId`: the ANI and
// PTT ID forms follow the new ID, then the box's repeat-tone rule runs (on every text).
std::string FollowSelfId(std::string_view code, std::string_view oldId, std::string_view newId);

// The composer's digit strings for a PTT ID code box (before the box's rule runs): the data
// message "E1", the ID, "E", two hex digits a character; the ANI; the PTT ID.
std::string ComposeSendCode(std::string_view otherId, std::string_view message);
std::string ComposeAniCode(std::string_view otherId, std::string_view separator,
                           std::string_view selfId);
std::string ComposePttIdCode(std::string_view selfId);

// The own ID box left with `newId` while it held `oldId` when entered. An ID other than five
// characters is refused: no code box follows it and the ID entered stays the old one, so a
// code never takes a short ID it could not follow later. A taken ID that differs rewrites both
// PTT ID code boxes (FollowSelfId); an unchanged one touches nothing.
struct SelfIdLeave {
    bool refused = false;  // show the length message and take the focus back
    bool rewrite = false;  // the boxes take `bot` and `eot` and their rules ran
    std::string bot;
    std::string eot;
};
inline constexpr std::size_t kSelfIdLength = 5;
SelfIdLeave LeaveSelfId(std::string_view newId, std::string_view oldId, std::string_view bot,
                        std::string_view eot);

// The composers (frmSpecial for a PTT ID code box, frmSpecial1 for a code-table row). Their
// call list holds Send, ANI and PTT ID in this order; an other side's ID must be 5 characters.
inline constexpr std::array<SpecialCallKind, 3> kComposerCalls{
    SpecialCallKind::Send, SpecialCallKind::Ani, SpecialCallKind::PttId};
inline constexpr std::size_t kComposerIdLength = 5;
// A PTT ID code holds 24 digits, so its data message carries at most 8 characters; a code
// table entry holds 16.
inline constexpr std::size_t kPttIdMessageMax = 8;
inline constexpr std::size_t kEntryMessageMax = 16;
bool ComposerIdValid(std::string_view otherId);
// The separator list: text 12012 "No Stop" (no separator), then these letters.
inline constexpr int kNoStopText = 12012;
inline constexpr std::array<std::string_view, 6> kSeparatorLetters{"A", "B", "C", "D", "E", "F"};
// The list's entry for what an edit left in the separator box: 1 to 6 for one letter "A" to
// "F", else 0, no separator (an emptied box, or its first entry's text half deleted).
std::size_t SeparatorEntry(std::string_view text);
// A paste into the separator box that is one of its entries, text 12012 "No Stop" of either
// language or a letter "A" to "F", blanks and line ends around it aside: the entry (0 to 6),
// taken whole as the tone boxes take theirs. Nothing for any other paste, which the box's
// filter types.
std::optional<std::size_t> PastedSeparatorEntry(std::string_view pasted);
// The separator of an ANI from the separator box's text: one letter "A" to "F", else nothing
// (the first entry, or any text that is no letter of the list), so that the code it joins
// holds only five-tone digits.
std::string ComposerSeparator(std::string_view text);
// What the composer sends: the code for a PTT ID code box (before the box's repeat-tone rule),
// or the "Special Call" and "Encode ID" cells of a code-table row (the self ID is joined to
// an ANI or a PTT ID when the dialog stores the entry).
struct ComposerInput {
    SpecialCallKind kind = SpecialCallKind::Send;
    std::string sendId;     // Text1
    std::string message;    // Text2
    std::string aniId;      // Text3
    std::string separator;  // from ComposerSeparator
};
std::string ComposePttIdBoxCode(const ComposerInput& in, std::string_view selfId);
EncodeIdCommit ComposeEntryCells(const ComposerInput& in, std::uint8_t language);

// The tone-table panel for a standard (0..13) in `language`: 23 lines joined by CR LF, a
// leading line break and none at the end; nothing for any other standard.
std::optional<std::string> ShowToneTable(int standard, std::uint8_t language);

}  // namespace torvane
