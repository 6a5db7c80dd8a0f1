#include "core/CharFold.h"

#include <gtest/gtest.h>

#include <string>

namespace torvane {
namespace {

// Each run of digits folds from its zero to its nine and no further; the full-width forms
// fold to ASCII over their whole block and no further; a surrogate pair is one character.
TEST(CharFold, DigitsOfEveryScriptAndFullWidthFormsFoldToAscii) {
    const struct {
        char32_t c;
        char32_t plain;
    } cases[] = {
        {U'7', U'7'},       {0x0966, U'0'},    // Devanagari
        {0x096F, U'9'},     {0x0970, 0x0970},  // the sign after "९" is no digit
        {0x09E9, U'3'},     {0x0E55, U'5'},    // Bengali, Thai
        {0x0660, U'0'},     {0x06F9, U'9'},    // Arabic-Indic, Persian
        {0x066B, 0x066B},   {0x066C, 0x066C},  // marks only a number knows
        {0x104A9, U'9'},    {0x1D7FF, U'9'},   // Osmanya; the last mathematical digit
        {0x1D800, 0x1D800}, {0x1E4F3, U'3'},   // Nag Mundari
        {0x1FBF9, U'9'},    {0xFF01, U'!'},    // segmented; the first full-width form
        {0xFF21, U'A'},     {0xFF41, U'a'},   {0xFF5E, U'~'},
        {0xFF5F, 0xFF5F},   {0xFF00, 0xFF00},  // beyond the block, on either side
        {0x3000, U' '},     {0x00A0, 0x00A0},  // the ideographic space; no other blank
        {0x4E2D, 0x4E2D},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainChar(c.c), c.plain) << std::hex << static_cast<unsigned>(c.c);
    }
    EXPECT_EQ(PlainNumberChar(0x066B), U'.');
    EXPECT_EQ(PlainNumberChar(0x066B, 0x066B), 0x066B);  // the locale's own mark stays
    EXPECT_EQ(PlainNumberChar(0xFF0C, U'.'), U',');

    const std::u16string text = u"\U000104A1x\xD800";
    std::size_t i = 0;
    EXPECT_EQ(NextChar(text, i), 0x104A1);
    EXPECT_EQ(NextChar(text, i), U'x');
    EXPECT_EQ(NextChar(text, i), 0xD800);  // a lone surrogate is itself
    EXPECT_EQ(i, text.size());
}

}  // namespace
}  // namespace torvane
