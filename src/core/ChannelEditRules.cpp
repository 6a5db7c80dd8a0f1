// The channel editor's lists and key filters, and the record fields it alone loads and stores.
#include "core/ChannelEditRules.h"

#include <algorithm>
#include <cassert>

#include "core/InUseLists.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "core/ToneTable.h"

namespace torvane {

namespace {

constexpr int kOffText = 1150;  // "Off" of the PTT ID, scrambler and lock-out lists
constexpr int kOnText = 1149;
constexpr int kBeginText = 1482;
constexpr int kEndText = 1483;
constexpr int kBeginEndText = 1484;
constexpr int kCarrierText = 1139;
constexpr int kOptSignalText = 1125;

constexpr std::string_view kToneSquelch = "CTCSS/DCS";

// The joining word of the two combined squelch modes, English and Chinese.
struct Pair {
    std::string_view english;
    std::string_view chinese;
};
constexpr Pair kAnd{"AND", "与"};
constexpr Pair kOr{"OR", "或"};

std::string_view Pick(const Pair& pair, std::uint8_t language) {
    return EffectiveLanguage(language) == 1 ? pair.chinese : pair.english;
}

// The squelch lists by (decode tone, signalling on), with the entry a rebuild selects.
struct SquelchList {
    std::uint8_t modes[kSquelchModeCount];
    std::size_t count;
    std::size_t selected;
};
// Indexed as [decode tone][signalling on]. With no decode tone and signalling off only carrier is
// offered, at position 0. With a decode tone and signalling on all five modes are offered, and
// position 3 (mode 3, both) is selected.
constexpr SquelchList kSquelchLists[2][2] = {
    {{{0}, 1, 0}, {{0, 2}, 2, 1}},              // no decode tone: signalling off, on
    {{{0, 1}, 2, 1}, {{0, 1, 2, 3, 4}, 5, 3}},  // a decode tone: signalling off, on
};

const SquelchList& SquelchFor(bool decodeTone, bool signallingOn) {
    return kSquelchLists[decodeTone ? 1 : 0][signallingOn ? 1 : 0];
}

constexpr std::size_t kDtmfMemories = 16;

// The record's fields, by bit.
constexpr unsigned kTxOffBit = 0;       // +09
constexpr unsigned kReverseBit = 1;     // +09
constexpr unsigned kCompanderBit = 6;   // +0A
constexpr unsigned kTalkAroundBit = 7;  // +0A
constexpr unsigned kNibble = 4;         // width of the DTMF memory and either PTT ID
constexpr unsigned kDtmfMemoryLow = 4;  // +0B bits 7-4
constexpr unsigned kFiveTonePttLow = 4;

// Each count equals the length of the matching choices list below (four, two, three), so Below
// keeps a loaded value inside its list.
constexpr std::size_t kPttIdCount = 4;
constexpr std::size_t kScramblerCount = 2;
constexpr std::size_t kBusyLockoutCount = 3;

// The limits FreqBoxKey and NameBoxKey hold unless typing replaces a selection.
constexpr std::size_t kMaxFreqLength = 9;
constexpr std::size_t kMaxNameLength = 7;
constexpr std::size_t kMaxToneLength = 5;  // a CTCSS value
constexpr std::size_t kDcsLength = 4;      // "D" and three digits, before "N" or "I"
constexpr std::size_t kMaxPointPlace = 3;  // "." comes after one to three characters

// Folds any stored value outside 0..count-1 to 0; Below(7, 4) gives 0 and Below(2, 4) gives 2.
std::uint8_t Below(std::uint8_t value, std::size_t count) {
    return value < count ? value : 0;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<std::string_view> PttIdChoices(std::uint8_t language) {
    return {Text(kOffText, language), Text(kBeginText, language), Text(kEndText, language),
            Text(kBeginEndText, language)};
}

std::vector<std::string_view> ScramblerChoices(std::uint8_t language) {
    return {Text(kOffText, language), Text(kOnText, language)};
}

std::vector<std::string_view> BusyLockoutChoices(std::uint8_t language) {
    return {Text(kOffText, language), "Repeater", "Busy"};
}

// The combined texts join their parts with no blanks, "CTCSS/DCS" + the joining word + the signal
// text. SquelchModeOf finds a mode only by matching these exact strings.
std::string SquelchText(std::uint8_t mode, std::uint8_t language) {
    const std::string_view signal = Text(kOptSignalText, language);
    switch (mode) {
        case 1:
            return std::string(kToneSquelch);
        case 2:
            return std::string(signal);
        case 3:
            return std::string(kToneSquelch) + std::string(Pick(kAnd, language)) +
                   std::string(signal);
        case 4:
            return std::string(kToneSquelch) + std::string(Pick(kOr, language)) +
                   std::string(signal);
        default:
            return std::string(Text(kCarrierText, language));
    }
}

// Tries the five modes in order in the one given language, so a text built in the other language
// yields nothing.
std::optional<std::uint8_t> SquelchModeOf(std::string_view text, std::uint8_t language) {
    for (std::uint8_t mode = 0; mode < kSquelchModeCount; ++mode) {
        if (SquelchText(mode, language) == text) {
            return mode;
        }
    }
    return std::nullopt;
}

bool DecodeIsTone(std::string_view decodeText, std::uint8_t language) {
    return decodeText != NoneToneText(language);
}

std::span<const std::uint8_t> SquelchModesOffered(bool decodeTone, bool signallingOn) {
    const SquelchList& list = SquelchFor(decodeTone, signallingOn);
    return {list.modes, list.count};
}

std::size_t SquelchDefaultPosition(bool decodeTone, bool signallingOn) {
    return SquelchFor(decodeTone, signallingOn).selected;
}

// The DTMF case returns early: its 16 memories match the 16 values of a four-bit field, so the
// stored nibble is used directly as the position. Off returns no entries with position 0.
CodeList BuildCodeList(std::uint8_t type, const Image& image, ChannelSlot slot) {
    const auto record = Record(image, slot);
    CodeList list;
    std::size_t stored = 0;
    switch (type) {
        case kSignalDtmf:
            for (std::size_t m = 1; m <= kDtmfMemories; ++m) {
                list.entries.push_back("M" + std::to_string(m));
            }
            list.selected =
                static_cast<int>(GetBits(record[rec::ToneTypes], kDtmfMemoryLow, kNibble));
            return list;
        case kSignalTwoTone:
            list.entries = CodeListTexts(Bytes(image, region::TwoToneFreeMap), kTwoToneCodeCount);
            stored = record[rec::TwoToneCode];
            break;
        case kSignalFiveTone:
            list.entries = FiveToneCodeTexts(image);
            stored = record[rec::FiveToneCode];
            break;
        default:
            return list;
    }
    // The record stores a position; the lone "0" of an empty map has only position 0.
    list.selected = stored < list.entries.size() ? static_cast<int>(stored) : 0;
    return list;
}

EditorFields LoadEditorFields(const Image& image, ChannelSlot slot) {
    const auto record = Record(image, slot);
    EditorFields f;
    f.signalling = Below(record[rec::OptSignal], kSignallingTypeCount);
    // The list is built only to get its range-checked position, so a stored code position past the
    // end of the list loads as 0.
    f.codePosition = BuildCodeList(f.signalling, image, slot).selected;
    // Unlike the other bytes, the squelch mode is not folded by Below; a stored value of 5 or more
    // reaches the dialog as it stands.
    f.squelchMode = record[rec::SquelchMode];
    const std::uint8_t ptt = record[rec::PttId];
    f.dtmfPttId = Below(static_cast<std::uint8_t>(GetBits(ptt, 0, kNibble)), kPttIdCount);
    f.fiveTonePttId =
        Below(static_cast<std::uint8_t>(GetBits(ptt, kFiveTonePttLow, kNibble)), kPttIdCount);
    f.scrambler = Below(record[rec::Scrambler], kScramblerCount);
    f.busyLockout = Below(record[rec::BusyLockout], kBusyLockoutCount);
    f.txOff = GetBit(record[rec::Flags09], kTxOffBit);
    f.reverse = GetBit(record[rec::Flags09], kReverseBit);
    f.compander = GetBit(record[rec::Flags0A], kCompanderBit);
    f.talkAround = GetBit(record[rec::Flags0A], kTalkAroundBit);
    f.scanSkip = ScanSkipBit(image, slot);
    return f;
}

// Only the code field of the chosen type is written. Switching from DTMF to two-tone leaves the
// DTMF nibble as it was.
void StoreEditorFields(Image& image, ChannelSlot slot, const EditorFields& f) {
    assert(f.dtmfPttId < kPttIdCount && f.fiveTonePttId < kPttIdCount);
    assert(f.codePosition >= 0);
    const auto record = Record(image, slot);
    const auto code = static_cast<std::uint8_t>(f.codePosition);
    switch (f.signalling) {
        case kSignalDtmf:
            // Only bits 7-4 of the tone-types byte change; its low nibble stays.
            SetBits(record[rec::ToneTypes], kDtmfMemoryLow, kNibble, code);
            break;
        case kSignalTwoTone:
            record[rec::TwoToneCode] = code;
            break;
        case kSignalFiveTone:
            record[rec::FiveToneCode] = code;
            break;
        default:
            record[rec::TwoToneCode] = 0;
            break;
    }
    // An empty squelchMode leaves +1D untouched.
    if (f.squelchMode) {
        record[rec::SquelchMode] = *f.squelchMode;
    }
    // The DTMF PTT ID takes the low nibble and five-tone the high one. DTMF 2 and five-tone 3
    // store 0x32. The assert above keeps each value under 4, so neither nibble spills into the
    // other.
    record[rec::PttId] = static_cast<std::uint8_t>(f.dtmfPttId | (f.fiveTonePttId << kNibble));
    record[rec::Scrambler] = f.scrambler;
    record[rec::BusyLockout] = f.busyLockout;
    SetBit(record[rec::Flags09], kTxOffBit, f.txOff);
    SetBit(record[rec::Flags0A], kCompanderBit, f.compander);
    SetScanSkipBit(image, slot, f.scanSkip);
    SetBit(record[rec::Flags09], kReverseBit, f.reverse);
    SetBit(record[rec::Flags0A], kTalkAroundBit, f.talkAround);
}

// Backspace is always accepted, whatever the length. An admitted character is refused only when
// the box already holds 9 characters and nothing is selected. Enter in an empty box moves on only
// where emptyMovesOn; otherwise it is rejected.
KeyVerdict FreqBoxKey(char32_t c, std::size_t length, bool partSelected, bool emptyMovesOn,
                      const NumberFormat& fmt) {
    if (c == kKeyEnter) {
        return length > 0 || emptyMovesOn ? KeyVerdict::MoveOn : KeyVerdict::Reject;
    }
    if (c == kKeyBackspace) {
        return KeyVerdict::Accept;
    }
    if (Admit(NumberRule(fmt), c)) {
        return length < kMaxFreqLength || partSelected ? KeyVerdict::Accept : KeyVerdict::Reject;
    }
    return KeyVerdict::Reject;
}

// Unlike the frequency boxes, Enter always moves on here and Esc asks for the box's previous text
// back.
KeyVerdict NameBoxKey(char32_t c, std::size_t length, bool partSelected) {
    switch (c) {
        case kKeyEnter:
            return KeyVerdict::MoveOn;
        case kKeyBackspace:
            return KeyVerdict::Accept;
        case kKeyEscape:
            return KeyVerdict::Restore;
        default:
            break;
    }
    if (Admit(kPrintableAsciiRule, c)) {
        return length < kMaxNameLength || partSelected ? KeyVerdict::Accept : KeyVerdict::Reject;
    }
    return KeyVerdict::Reject;
}

ToneKey ToneBoxKey(char32_t c, std::u16string_view text, bool wholeSelected, char16_t decimal) {
    // A box that is empty counts as wholly selected, so "D" can start a DCS code there.
    const bool whole = wholeSelected || text.empty();
    // A digit, point or letter as the keyboard or input method writes it goes in as 0-9, ".",
    // "," or the ASCII letter; the locale's own mark stays itself.
    const char32_t plain = PlainNumberChar(c, decimal);
    // Only an upper-case "D" marks DCS, which holds because typing "d" always inserts "D".
    const bool dcs = !text.empty() && text.front() == u'D';
    ToneKey key;
    if (IsDigit(plain)) {
        key.openList = true;
        // Zero means type the key as it is; a replacement is given only when folding changed the
        // character.
        key.insert = plain != c ? plain : 0;
        // A DCS code stops at four characters ("D023") and a CTCSS value at five ("123.4"), unless
        // the whole text is being replaced.
        const bool room = dcs ? text.size() < kDcsLength : text.size() < kMaxToneLength;
        key.verdict = whole || room ? KeyVerdict::Accept : KeyVerdict::Reject;
        return key;
    }
    if (IsDecimalPoint(plain, decimal)) {
        key.insert = plain != c ? plain : 0;
        const auto isPoint = [decimal](char16_t k) { return IsDecimalPoint(k, decimal); };
        // A point is taken only behind one to three characters and only once. "88" accepts it and
        // gives "88."; "" and "1234" refuse it.
        key.verdict =
            !text.empty() && text.size() <= kMaxPointPlace && std::ranges::none_of(text, isPoint)
                ? KeyVerdict::Accept
                : KeyVerdict::Reject;
        return key;
    }
    switch (plain) {
        // "D" only starts a fresh text, replacing all of it or going into an empty box.
        case 'D':
        case 'd':
            key.openList = true;
            key.insert = 'D';
            key.verdict = whole ? KeyVerdict::Accept : KeyVerdict::Reject;
            break;
        // The polarity letter fits only directly after "D" and three characters, making the fifth
        // and last character of a DCS code.
        case 'N':
        case 'n':
        case 'I':
        case 'i':
            key.openList = true;
            key.insert = (plain == 'n' || plain == 'N') ? 'N' : 'I';
            key.verdict =
                dcs && text.size() == kDcsLength ? KeyVerdict::Accept : KeyVerdict::Reject;
            break;
        case kKeyEscape:
            key.verdict = KeyVerdict::Restore;
            break;
        case kKeyBackspace:
            key.verdict = KeyVerdict::Accept;
            break;
        case kKeyEnter:
            key.verdict = KeyVerdict::MoveOn;
            break;
        default:
            break;
    }
    return key;
}

std::u16string ToneBoxTyped(std::u16string_view text, std::size_t selStart, std::size_t selLength,
                            std::u16string_view typed, char16_t decimal) {
    // The selection is clamped to the text, so stale positions past its end act as an insertion at
    // the end.
    std::u16string now(text);
    std::size_t start = std::min(selStart, now.size());
    std::size_t length = std::min(selLength, now.size() - start);
    std::u16string taken;
    for (std::size_t i = 0; i < typed.size();) {
        const char32_t c = NextChar(typed, i);
        // Enter, Esc and Backspace are keys, not text.
        if (c < 0x20) {
            continue;
        }
        // After the first accepted character the selection collapses, so later characters are
        // judged as plain insertions. Example: "" with "d023n" takes "D", "0", "2", "3" and then
        // "N", giving "D023N".
        const bool whole = length > 0 && length == now.size();
        const ToneKey key = ToneBoxKey(c, now, whole, decimal);
        // Rejected characters are dropped. So is one above U+FFFF that has no folded replacement,
        // since it cannot be stored as one char16_t.
        if (key.verdict != KeyVerdict::Accept || (key.insert == 0 && c > 0xFFFF)) {
            continue;
        }
        const auto typed = static_cast<char16_t>(key.insert != 0 ? key.insert : c);
        now.replace(start, length, 1, typed);
        ++start;
        length = 0;
        taken += typed;
    }
    return taken;
}

std::u16string ToneBoxPaste(std::u16string_view text, std::size_t selStart, std::size_t selLength,
                            std::u16string_view pasted, char16_t decimal) {
    // "kept" is the box with the selection removed. An empty "taken" also passes the all_of test,
    // which simply returns empty again.
    std::u16string taken = ToneBoxTyped(text, selStart, selLength, pasted, decimal);
    // Judged by what the box then holds: a point behind "88" is typed, a lone point is no tone.
    std::u16string kept(text);
    const std::size_t start = std::min(selStart, kept.size());
    kept.erase(start, std::min(selLength, kept.size() - start));
    const auto isPoint = [decimal](char16_t c) { return IsDecimalPoint(c, decimal); };
    // Pasting "." over an empty box yields nothing. Pasting "." behind "88" keeps the point, since
    // "88" is not all points.
    if (std::ranges::all_of(taken, isPoint) && std::ranges::all_of(kept, isPoint)) {
        taken.clear();
    }
    return taken;
}

std::optional<std::size_t> PastedToneEntry(std::string_view pasted, const ToneTable& entries) {
    pasted = TrimPasted(pasted);
    // Both languages' no-tone texts are accepted whatever the current language, and each maps to
    // position 0 before the entries are searched.
    for (const std::uint8_t language : {std::uint8_t{0}, std::uint8_t{1}}) {
        if (pasted == NoneToneText(language)) {
            return 0;
        }
    }
    // An exact, case-sensitive match after trimming; the first matching entry wins.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == pasted) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace torvane
