/*
 * Converts five-tone code-table entries between their packed records in the image and the text
 * rows of the grid, and builds the texts shown by the code composer and the tone table. Each
 * record holds a standard index, a tone length, a name, a digit count and nibble-packed digits.
 * ReadCodeEntry tells the PTT ID, ANI and Send forms apart by the count, the digits and the self
 * ID, and StoreCodeEntry packs each form back the same way. A repeat tone E stands for a digit
 * equal to the one before it; the read undoes it at positions 1 and 3 and RepeatToneRedo restores
 * it there. An entry's bit in the free map decides whether it is read at all.
 */
#include "core/FiveTone.h"

#include <algorithm>
#include <cassert>

#include "core/CharRules.h"
#include "core/FiveToneRegions.h"
#include "core/InUseLists.h"
#include "core/Latin1.h"
#include "core/Regions.h"
#include "core/Rounding.h"
#include "core/StringTable.h"

namespace torvane {

namespace {

constexpr int kTextSend = 12014;
constexpr int kTextInformation = 12015;
// Two U+3000 spaces separate the code from the information label in the Send text. StoreCodeEntry
// counts them in characters to find where the message starts.
constexpr std::string_view kIdeographicSpaces = "\u3000\u3000";
constexpr std::string_view kPttIdText = "PTT ID";
constexpr std::string_view kAniText = "ANI";
constexpr char kRepeat = 'E';
// An odd-length code leaves the low nibble of its last byte unused. PackFiveToneDigits puts this
// value there instead of WriteDigits' pad 0.
constexpr std::uint8_t kOddPad = 14;  // the nibble after an odd last digit

// Called only inside assert, so it is unused when NDEBUG is defined.
[[maybe_unused]] bool AllHex(std::string_view text) {
    return std::ranges::all_of(text,
                               [](char c) { return IsHexDigit(static_cast<unsigned char>(c)); });
}

[[maybe_unused]] bool AllDecimal(std::string_view text) {
    return std::ranges::all_of(
        text, [](char c) { return IsDecimalDigit(static_cast<unsigned char>(c)); });
}

// The text from code point `skip` on.
std::string_view DropChars(std::string_view utf8, std::size_t skip) {
    // Skips whole code points rather than bytes. Skipping past the end yields an empty view.
    std::size_t i = 0;
    for (std::size_t n = 0; n < skip && i < utf8.size(); ++n) {
        NextCodePoint(utf8, i);
    }
    return utf8.substr(i);
}

std::string_view TakeChars(std::string_view utf8, std::size_t count) {
    // The first count code points are whatever DropChars leaves off; "12345678" with count 5 gives
    // "12345".
    return utf8.substr(0, utf8.size() - DropChars(utf8, count).size());
}

// What the read's undo took away: a shown code's character 2 equal to character 1, and
// character 4 equal to character 3, are stored as the repeat tone.
std::string RepeatToneRedo(std::string_view code) {
    std::string stored(code);
    // Compares against the unmodified code, so "1122" becomes "1E2E" and "111" becomes "1E1".
    if (stored.size() >= 2 && code[1] == code[0]) {
        stored[1] = kRepeat;
    }
    if (stored.size() >= 4 && code[3] == code[2]) {
        stored[3] = kRepeat;
    }
    return stored;
}

std::string_view Sub(std::string_view s, std::size_t pos, std::size_t n) {
    // substr throws when pos is past the size; here that case yields an empty view instead.
    return pos < s.size() ? s.substr(pos, n) : std::string_view{};
}

// Display lines for the tone table, one array of 16 per standard in the order of
// kFiveToneStandardNames, one line per nibble value 0 to F. A letter with no frequency stands
// alone.
constexpr std::array<std::array<std::string_view, 16>, kFiveToneStandardCount> kDigitLines{{
    // ZVEI1
    {{"0 2400", "1 1060", "2 1160", "3 1270", "4 1400", "5 1530", "6 1670", "7 1830", "8 2000",
      "9 2200", "A 2800", "B  810", "C  970", "D  885", "E 2600", "F  680"}},
    // ZVEI2
    {{"0 2400", "1 1060", "2 1160", "3 1270", "4 1400", "5 1530", "6 1670", "7 1830", "8 2000",
      "9 2200", "A  885", "B  810", "C  740", "D  680", "E  970", "F  260"}},
    // ZVEI3
    {{"0 2200", "1  970", "2 1060", "3 1160", "4 1270", "5 1400", "6 1530", "7 1670", "8 1830",
      "9 2000", "A  885", "B", "C", "D", "E 2400", "F"}},
    // PZVEI
    {{"0 2400", "1 1060", "2 1160", "3 1270", "4 1400", "5 1530", "6 1670", "7 1830", "8 2000",
      "9 2200", "A  970", "B  810", "C 2800", "D  885", "E 2600", "F  680"}},
    // DVEI1
    {{"0 2200", "1  970", "2 1060", "3 1160", "4 1270", "5 1400", "6 1530", "7 1670", "8 1830",
      "9 2000", "A 825/885", "B  740", "C 2600", "D  885", "E 2400", "F  680"}},
    // PDVEI1
    {{"0 2200", "1  970", "2 1060", "3 1160", "4 1270", "5 1400", "6 1530", "7 1670", "8 1830",
      "9 2000", "A 825", "B  886", "C 2600", "D  856", "E 2400", "F"}},
    // CCIR1
    {{"0 1981", "1 1124", "2 1197", "3 1275", "4 1358", "5 1446", "6 1540", "7 1640", "8 1747",
      "9 1860", "A 2400", "B  930", "C 2247", "D  991", "E 2110", "F 1055"}},
    // CCIR2
    {{"0 1981", "1 1124", "2 1197", "3 1275", "4 1358", "5 1446", "6 1540", "7 1640", "8 1747",
      "9 1860", "A 2400", "B  930", "C 2247", "D  991", "E 2110", "F 1055"}},
    // PCCIR
    {{"0 1981", "1 1124", "2 1197", "3 1275", "4 1358", "5 1446", "6 1540", "7 1640", "8 1747",
      "9 1860", "A 1050", "B  930", "C 2400", "D  991", "E 2110", "F"}},
    // EEA
    {{"0 1981", "1 1124", "2 1197", "3 1275", "4 1358", "5 1446", "6 1540", "7 1640", "8 1747",
      "9 1860", "A 1055", "B  930", "C 2400", "D  991", "E 2110", "F 2247"}},
    // EURO SIGNAL
    {{"0 979.8", "1 903.1", "2 832.5", "3 767.4", "4 707.4", "5 652.0", "6 601.0", "7 554.0",
      "8 510.7", "9 470.8", "A", "B", "C", "D", "E 1062.9", "F"}},
    // NATEL
    {{"0 1633", "1  631", "2  697", "3  770", "4  852", "5  941", "6 1040", "7 1209", "8 1336",
      "9 1477", "A 1995", "B  571", "C 2205", "D 2437", "E 1805", "F 2694"}},
    // MODAL
    {{"0 637.5", "1 787.5", "2 937.5", "3 1087.5", "4 1237.5", "5 1387.5", "6 1537.5", "7 1687.5",
      "8 1837.5", "9 1987.5", "A", "B", "C", "D", "E 487.5", "F"}},
    // CCITT
    {{"0 400.0", "1 697.0", "2 770.0", "3 852.0", "4 941.0", "5 1209.0", "6 1335.0", "7 1477.0",
      "8 1663.0", "9 1800.0", "A 1900.0", "B 2000.0", "C 2100.0", "D 2200.0", "E 2300.0", "F 0.0"}},
}};

// The text shown after the length heading, indexed by standard like kDigitLines.
constexpr std::array<std::string_view, kFiveToneStandardCount> kToneLengthTexts{
    "(ms) 70", "(ms) 70",  "(ms) 70", "(ms) 70",  "(ms) 70", "(ms) 70", "(ms) 100",
    "(ms) 70", "(ms) 100", "(ms) 40", "(ms) 100", "(ms) 70", "(ms) 40", "(ms) 70"};

struct ToneHeadings {
    std::string_view frequency;
    std::string_view length;
    std::string_view groupTone;
    std::string_view repeatTone;
};
constexpr ToneHeadings kEnglishHeadings{"TONE FREQ(Hz)", "LENGTH", "GROUP TONE A", "REPEAT TONE E"};
constexpr ToneHeadings kChineseHeadings{"音频(Hz)", "音长", "组音A", "重复音E"};

}  // namespace

void StoreFiveToneName(Field field, std::string_view name) {
    assert(FitsLatin1(name));
    if (name.empty()) {
        std::ranges::fill(field, std::uint8_t{0});
    } else {
        WriteBlankPadded(field, name);
    }
}

std::optional<std::uint8_t> FiveToneStandardOf(std::string_view name) {
    const auto it = std::ranges::find(kFiveToneStandardNames, name);
    if (it == kFiveToneStandardNames.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(it - kFiveToneStandardNames.begin());
}

std::string ToneLengthText(std::uint8_t stored) {
    // The decoded length is shown times ten, so a decoded 7 reads as "70".
    return std::to_string(10 * ReadToneLength(stored));
}

std::optional<std::uint8_t> ToneLengthOf(std::string_view text) {
    // Inverts ToneLengthText by trying every stored value from kToneLengthMin to kToneLengthMax.
    // Only a text one of those values produces is accepted.
    for (std::uint8_t n = kToneLengthMin; n <= kToneLengthMax; ++n) {
        if (text == ToneLengthText(n)) {
            return n;
        }
    }
    return std::nullopt;
}

void PackFiveToneDigits(Field field, std::uint8_t& count, std::string_view digits) {
    assert(AllHex(digits));
    // The count is the number of digits that fit, at most 2 x size. An odd count gets kOddPad
    // beside its last digit: "123" in 2 bytes stores 0x12 0x3E with count 3.
    const std::size_t n = WriteDigits(field, digits, 0);
    count = static_cast<std::uint8_t>(n);
    if (n % 2 == 1) {
        SetLowNibble(field[n / 2], kOddPad);
    }
}

std::string UnpackFiveToneDigits(ConstField field, std::size_t count) {
    // Knows nothing of the pad. ReadCodeEntry asks for every digit and cuts by the stored count
    // itself.
    return ReadDigits(field, count);
}

// Scans neighbours left to right and skips past each replaced digit, so "1111" becomes "1E1E"
// rather than "1EEE".
std::string RepeatTone(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i + 1 < out.size();) {
        if (out[i + 1] == out[i]) {
            out[i + 1] = kRepeat;
            i += 2;
        } else {
            i += 1;
        }
    }
    return out;
}

std::string RepeatToneForCode(std::string_view text) {
    constexpr std::size_t kHeader = 8;
    // For a Send code, "E1" plus the ID plus "E", only the 8-digit header gets repeat tones. The
    // message digits after it stay as typed.
    if (text.starts_with("E1") && text.size() >= kHeader && text[kHeader - 1] == kRepeat) {
        return RepeatTone(text.substr(0, kHeader)) + std::string(text.substr(kHeader));
    }
    return RepeatTone(text);
}

std::string RepeatToneUndo(std::string_view code) {
    std::string out(code);
    // Only positions 1 and 3 are restored: "1E2E5" reads as "11225".
    if (out.size() >= 2 && out[1] == kRepeat) {
        out[1] = out[0];
    }
    if (out.size() >= 4 && out[3] == kRepeat) {
        out[3] = out[2];
    }
    return out;
}

std::string SpecialCallText(SpecialCallKind kind, std::uint8_t language) {
    switch (kind) {
        case SpecialCallKind::PttId:
            return std::string(kPttIdText);
        case SpecialCallKind::Ani:
            return std::string(kAniText);
        case SpecialCallKind::Send:
            return std::string(Text(kTextSend, language));
        case SpecialCallKind::Plain:
            break;
    }
    return {};
}

SpecialCallKind SpecialCallKindOf(std::string_view text, std::uint8_t language) {
    if (text == kPttIdText) {
        return SpecialCallKind::PttId;
    }
    if (text == kAniText) {
        return SpecialCallKind::Ani;
    }
    // Checked as non-empty so an empty special-call cell never matches Send, whatever Text
    // returns.
    if (!text.empty() && text == Text(kTextSend, language)) {
        return SpecialCallKind::Send;
    }
    // The grid sets no other text; a stray one stores the code as it stands.
    assert(text.empty());
    return SpecialCallKind::Plain;
}

std::string SendEncodeIdText(std::string_view code, std::string_view message,
                             std::uint8_t language) {
    std::string text(code);
    // The layout is code, two ideographic spaces, the localised information label, then the
    // message. StoreCodeEntry's Send case splits the text at those same character counts.
    text += kIdeographicSpaces;
    text += Text(kTextInformation, language);
    text += message;
    return text;
}

bool CodeEntryFree(const Image& image, std::size_t k) {
    return GetMapBit(Bytes(image, region::CodeTableFreeMap), k);
}

std::vector<std::size_t> DefinedFiveToneCodes(const Image& image) {
    return DefinedCodes(Bytes(image, region::CodeTableFreeMap), fivetone::kCodeEntryCount);
}

FiveToneGridRow ReadCodeEntry(const Image& image, std::size_t k, std::string_view selfId,
                              std::uint8_t language) {
    using namespace fivetone;
    FiveToneGridRow row;
    // A set bit in the free map means an unused entry; its record is not read and the row stays
    // default.
    if (CodeEntryFree(image, k)) {
        return row;
    }
    const auto rec = Bytes(image, FiveToneCodeEntry(k));
    row.standard = kFiveToneStandardNames[ReadFiveToneStandard(rec[entry::Standard])];
    row.toneLength = ToneLengthText(rec[entry::ToneLength]);
    row.name = ReadBlankPadded(rec.subspan(entry::Name, entry::NameSize));

    // n is the stored count. d holds every digit of the field, including pads, so each case below
    // cuts by n.
    const std::size_t n = rec[entry::Count];
    const std::string d =
        UnpackFiveToneDigits(rec.subspan(entry::Digits, entry::DigitsSize), entry::DigitsSize * 2);
    const std::string self(selfId);
    // PTT ID form: exactly 7 digits equal to "E6" followed by the self ID.
    if (n == 7 && d.substr(0, 7) == "E6" + self) {
        row.specialCall = SpecialCallText(SpecialCallKind::PttId, language);
    } else if (n == 11 && d.substr(6, 5) == self) {
        row.specialCall = SpecialCallText(SpecialCallKind::Ani, language);
        row.encodeId = RepeatToneUndo(d.substr(0, 6));
    } else if (n == 10 && d.substr(5, 5) == self) {
        row.specialCall = SpecialCallText(SpecialCallKind::Ani, language);
        row.encodeId = d.substr(0, 5);
    } else if (d.starts_with("E1") && n > 7 && d[7] == kRepeat) {
        row.specialCall = SpecialCallText(SpecialCallKind::Send, language);
        const std::string code =
            d[2] == kRepeat ? "1" + d.substr(3, 4) : RepeatToneUndo(d.substr(2, 5));
        // A bad count never reads past the message's 16 bytes.
        const auto m = std::min<std::size_t>(
            entry::MessageSize,
            static_cast<std::size_t>(RoundHalfEven((static_cast<double>(n) - 8) / 2)));
        row.encodeId =
            SendEncodeIdText(code, Latin1ToUtf8(rec.subspan(entry::Message, m)), language);
    } else {
        // Any other code shows its first n digits, repeat tones included.
        row.encodeId = d.substr(0, n);
    }
    return row;
}

void StoreCodeEntry(Image& image, std::size_t k, const FiveToneGridRow& row,
                    std::string_view selfId, std::uint8_t language) {
    using namespace fivetone;
    const auto rec = Bytes(image, FiveToneCodeEntry(k));
    const auto standard = FiveToneStandardOf(row.standard);
    const auto tone = ToneLengthOf(row.toneLength);
    assert(standard && tone);
    // With assertions off, an unknown standard stores 0 and an unknown length stores
    // kToneLengthMin.
    rec[entry::Standard] = standard.value_or(0);
    rec[entry::ToneLength] = tone.value_or(kToneLengthMin);

    const Field digits = rec.subspan(entry::Digits, entry::DigitsSize);
    // Clearing every digit byte first keeps a shorter code from leaving digits of the previous one
    // behind.
    std::ranges::fill(digits, std::uint8_t{0});
    const bool empty = row.specialCall.empty() && row.encodeId.empty();
    // A row with neither a special call nor a code is marked free, but its fields are still
    // written below.
    SetMapBit(Bytes(image, region::CodeTableFreeMap), k, empty);

    std::uint8_t& count = rec[entry::Count];
    switch (SpecialCallKindOf(row.specialCall, language)) {
        case SpecialCallKind::Plain:
            PackFiveToneDigits(digits, count, row.encodeId);
            break;
        case SpecialCallKind::PttId:
            assert(AllDecimal(selfId));
            // Only the first five self-ID characters are used, giving the 7-digit form that
            // ReadCodeEntry tests for.
            PackFiveToneDigits(digits, count, "E6" + std::string(selfId.substr(0, 5)));
            break;
        case SpecialCallKind::Ani: {
            // Only the six-character form was shown with its repeat tones undone.
            const std::string code =
                row.encodeId.size() == 6 ? RepeatToneRedo(row.encodeId) : row.encodeId;
            // Appending a five-character self ID gives the 10- or 11-digit ANI forms that
            // ReadCodeEntry recognises.
            PackFiveToneDigits(digits, count, code + std::string(selfId));
            break;
        }
        case SpecialCallKind::Send: {
            // The first five characters are the called code. The message starts after those five,
            // the two ideographic spaces and the information label, all counted in characters as
            // SendEncodeIdText joined them.
            const std::string_view code = TakeChars(row.encodeId, 5);
            const std::size_t prefix =
                5 + CharCount(kIdeographicSpaces) + CharCount(Text(kTextInformation, language));
            const std::string_view message = DropChars(row.encodeId, prefix);
            assert(AllHex(code) && FitsLatin1(message));
            // A leading 1 would repeat the 1 of "E1", so it is stored as E: "12345" gives
            // "E1E2345E" and "22345" gives "E12E345E".
            const std::string header = code.starts_with("1")
                                           ? "E1E" + std::string(code.substr(1)) + "E"
                                           : "E1" + RepeatToneRedo(code) + "E";
            std::uint8_t headerCount = 0;
            // The 8-digit header fills exactly the first 4 bytes. The count computed here is
            // discarded, because the entry's count is set from the message below.
            PackFiveToneDigits(digits.first(4), headerCount, header);
            // The message span is placed relative to the digits span, 0-terminated, and holds at
            // most MessageSize bytes.
            WriteZeroTerminated(digits.subspan(entry::Message - entry::Digits, entry::MessageSize),
                                message);
            const std::size_t m = std::min(CharCount(message), entry::MessageSize);
            // A 3-character message gives count 14, which ReadCodeEntry turns back into 3 message
            // bytes.
            count = static_cast<std::uint8_t>(8 + 2 * m);
            break;
        }
    }
    StoreFiveToneName(rec.subspan(entry::Name, entry::NameSize), row.name);
}

EncodeIdCommit CommitEncodeId(std::string_view typed, std::string_view selfId,
                              std::uint8_t language) {
    const std::string self(selfId);
    const bool dataForm = typed.starts_with("E1");
    // "E6" plus the self ID commits as PTT ID with an empty code cell.
    if (Sub(typed, 0, 7) == "E6" + self) {
        return {SpecialCallText(SpecialCallKind::PttId, language), {}};
    }
    // An "E1" code shorter than 8 characters clears both cells.
    if (dataForm && typed.size() < 8) {
        return {};
    }
    if (dataForm && typed.size() > 8) {
        // An eighth character equal to the seventh is accepted as a repeat tone not yet written as
        // E. An "E1" code of exactly 8 characters, or one failing this test, is kept as plain text
        // with repeat tones applied.
        if (typed[7] == kRepeat || typed[7] == typed[6]) {
            return {SpecialCallText(SpecialCallKind::Send, language),
                    SendEncodeIdText(typed.substr(2, 5), {}, language)};
        }
    } else if ((typed.size() == 10 || typed.size() == 11) &&
               typed.substr(typed.size() - 5) == self) {
        return {SpecialCallText(SpecialCallKind::Ani, language),
                std::string(typed.substr(0, typed.size() - 5))};
    }
    return {{}, RepeatTone(typed)};
}

std::string FollowSelfId(std::string_view code, std::string_view oldId, std::string_view newId) {
    // An unchanged ID returns the code untouched. Otherwise every code, rewritten or not, passes
    // through RepeatToneForCode.
    if (newId == oldId) {
        return std::string(code);
    }
    std::string text(code);
    if ((text.size() == 10 || text.size() == 11) && text.substr(text.size() - 5) == oldId) {
        text = text.substr(0, text.size() - 5) + std::string(newId);
    } else if (text == "E6" + std::string(oldId)) {
        text = "E6" + std::string(newId);
    }
    return RepeatToneForCode(text);
}

std::string ComposeSendCode(std::string_view otherId, std::string_view message) {
    constexpr std::string_view kHex = kHexAlphabet;
    std::string code = "E1" + std::string(otherId) + "E";
    for (std::size_t i = 0; i < message.size();) {
        // Each character adds the two hex digits of its Latin-1 byte, high nibble first, so "A"
        // adds "41".
        const auto cp = NextCodePoint(message, i);
        const unsigned byte = (cp && *cp <= 0xFF) ? static_cast<unsigned>(*cp) : kNoByteForChar;
        code += kHex[byte >> 4];
        code += kHex[byte & 0x0F];
    }
    return code;
}

std::string ComposeAniCode(std::string_view otherId, std::string_view separator,
                           std::string_view selfId) {
    return std::string(otherId) + std::string(separator) + std::string(selfId);
}

std::string ComposePttIdCode(std::string_view selfId) {
    return "E6" + std::string(selfId);
}

SelfIdLeave LeaveSelfId(std::string_view newId, std::string_view oldId, std::string_view bot,
                        std::string_view eot) {
    SelfIdLeave leave;
    // A new ID that is not exactly kSelfIdLength decimal digits is refused and nothing is
    // rewritten.
    if (newId.size() != kSelfIdLength || !AllDecimal(newId)) {
        leave.refused = true;
        return leave;
    }
    if (newId == oldId) {
        return leave;
    }
    // The BOT and EOT codes are rewritten to follow the new ID.
    leave.rewrite = true;
    leave.bot = FollowSelfId(bot, oldId, newId);
    leave.eot = FollowSelfId(eot, oldId, newId);
    return leave;
}

bool ComposerIdValid(std::string_view otherId) {
    // Counts characters, not bytes.
    return CharCount(otherId) == kComposerIdLength;
}

std::size_t SeparatorEntry(std::string_view text) {
    const auto* letter = std::ranges::find(kSeparatorLetters, text);
    // Entry 0 means no separator; letters are numbered from 1 by their place in kSeparatorLetters.
    return letter == kSeparatorLetters.end()
               ? 0
               : static_cast<std::size_t>(letter - kSeparatorLetters.begin()) + 1;
}

std::optional<std::size_t> PastedSeparatorEntry(std::string_view pasted) {
    // The no-stop text in either language maps to entry 0. An unknown text gives nothing rather
    // than 0.
    pasted = TrimPasted(pasted);
    for (const std::uint8_t language : {std::uint8_t{0}, std::uint8_t{1}}) {
        if (pasted == Text(kNoStopText, language)) {
            return 0;
        }
    }
    const std::size_t entry = SeparatorEntry(pasted);
    return entry == 0 ? std::nullopt : std::optional<std::size_t>(entry);
}

std::string ComposerSeparator(std::string_view text) {
    return SeparatorEntry(text) == 0 ? std::string() : std::string(text);
}

std::string ComposePttIdBoxCode(const ComposerInput& in, std::string_view selfId) {
    switch (in.kind) {
        case SpecialCallKind::Send:
            // The message is cut to kPttIdMessageMax characters. PTT ID and Plain both fall
            // through to the PTT ID code.
            return ComposeSendCode(in.sendId, TakeChars(in.message, kPttIdMessageMax));
        case SpecialCallKind::Ani:
            return ComposeAniCode(in.aniId, in.separator, selfId);
        case SpecialCallKind::PttId:
        case SpecialCallKind::Plain:
            break;
    }
    return ComposePttIdCode(selfId);
}

EncodeIdCommit ComposeEntryCells(const ComposerInput& in, std::uint8_t language) {
    switch (in.kind) {
        case SpecialCallKind::Send:
            return {SpecialCallText(SpecialCallKind::Send, language),
                    SendEncodeIdText(in.sendId, TakeChars(in.message, kEntryMessageMax), language)};
        case SpecialCallKind::Ani:
            return {SpecialCallText(SpecialCallKind::Ani, language), in.aniId + in.separator};
        case SpecialCallKind::PttId:
        case SpecialCallKind::Plain:
            break;
    }
    return {SpecialCallText(SpecialCallKind::PttId, language), {}};
}

std::optional<std::string> ShowToneTable(int standard, std::uint8_t language) {
    // A standard outside the table gives no text.
    if (standard < 0 || standard >= static_cast<int>(kFiveToneStandardCount)) {
        return std::nullopt;
    }
    const auto s = static_cast<std::size_t>(standard);
    const ToneHeadings& h = language == 1 ? kChineseHeadings : kEnglishHeadings;
    // Lines end in CRLF, and the repeat-tone heading ends the text with no break after it.
    constexpr std::string_view kBreak = "\r\n";
    std::string text;
    text += kBreak;
    text += kFiveToneStandardNames[s];
    text += kBreak;
    text += kBreak;
    text += h.frequency;
    text += kBreak;
    for (const std::string_view line : kDigitLines[s]) {
        text += line;
        text += kBreak;
    }
    text += h.length;
    text += kToneLengthTexts[s];
    text += kBreak;
    text += h.groupTone;
    text += kBreak;
    text += h.repeatTone;
    return text;
}

}  // namespace torvane
