/*
 * Pins down the small text functions at their edges, mostly through tables of input and expected
 * output. ExtractField has the most rules: fields count from 1, a missing field is empty, and an
 * overlong text throws. The others are plain filters that return a changed copy.
 */
#include "util/text_helpers.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct FieldCase {
    int n;
    const char* text;
    const char* delimiters;
    const char* expected;
};

class ExtractFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(ExtractFieldTest, ReadsFieldWithSingleDelimiters)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(ExtractField(c.n, QString::fromLatin1(c.text), QString::fromLatin1(c.delimiters)),
              QString::fromLatin1(c.expected));
}

// One delimiter at the very start is skipped, so "/a/b" has "a" as field 1, but of two only the
// first is skipped and "//a" begins with an empty field. Two in a row elsewhere enclose an empty
// field. Any character of the delimiter string parts fields, and with an empty string the whole
// text is field 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractFieldTest,
    testing::Values(FieldCase{1, "abc", ";", "abc"}, FieldCase{2, "a//b", "/", ""},
                    FieldCase{3, "a//b", "/", "b"}, FieldCase{1, "/a/b", "/", "a"},
                    FieldCase{2, "/a/b", "/", "b"}, FieldCase{1, "//a", "/", ""},
                    FieldCase{2, "//a", "/", "a"}, FieldCase{4, "a;b", ";", ""},
                    FieldCase{0, "a;b", ";", ""}, FieldCase{-1, "a;b", ";", ""},
                    FieldCase{2, "a;", ";", ""}, FieldCase{1, "", ";", ""},
                    FieldCase{3, "a b;c", " ;", "c"}, FieldCase{2, "a;b", "", ""},
                    FieldCase{2, "Dec 14 / 2008.12.14 2251 UTC", "/", " 2008.12.14 2251 UTC"},
                    FieldCase{2, "\"a\"\"b\"", "\"", ""}, FieldCase{3, "\"a\"\"b\"", "\"", "b"}));

TEST(ExtractFieldLimit, AcceptsTextOfMaximumLength)
{
    // 253 letters and the two characters of ";y" make 255, the longest text accepted.
    const QString text = QString(MaxFieldTextLength - 2, u'x') + ";y";
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(ExtractField(2, text, ";"), "y");
}

TEST(ExtractFieldLimit, RefusesLongerTextBeforeReadingAnyField)
{
    const QString text = QString(MaxFieldTextLength - 1, u'x') + ";y";
    // At 256 characters even field 0 throws, which is otherwise just empty, so the length is
    // checked before the field number.
    for (int n : {0, 1, 2}) {
        EXPECT_THROW(ExtractField(n, text, ";"), FieldRangeError) << n;
    }
    // Callers may also catch the error as std::out_of_range.
    EXPECT_THROW(ExtractField(1, text, ";"), std::out_of_range);
}

struct TextCase {
    const char* text;
    const char* expected;
};

// This filters without parsing: "1-2.3" stays as it is although it is no number.
TEST(KeepChars, KeepsCharactersOfTheSetInOrder)
{
    const TextCase cases[] = {{"44.1 F ", "44.1"}, {"-3.5 C", "-3.5"}, {"abc", ""}, {"", ""},
                              {"1-2.3", "1-2.3"},  {"9a8b7", "987"}};
    for (const auto& c : cases) {
        EXPECT_EQ(KeepChars(c.text, "-.0123456789"), c.expected) << c.text;
    }
}

// The digits are joined before leading zeros go, so "0a0b5" becomes "005" and then "5". Where
// nothing is left the result is "0", never empty, and a decimal point is lost: "1.05" gives "105".
TEST(DigitsOnly, DropsNonDigitsAndLeadingZeros)
{
    const TextCase cases[] = {{"073W", "73"}, {"000", "0"},   {"N", "0"},     {"40", "40"},
                              {"", "0"},      {"0a0b5", "5"}, {"100", "100"}, {"1.05", "105"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DigitsOnly(c.text), c.expected) << c.text;
    }
}

// A word starts at the beginning or after a space, tab or line feed, but not after a hyphen or
// bracket. Other letters keep their case.
TEST(CapitalizeWords, UpperCasesFirstLetterOfEachWord)
{
    const TextCase cases[] = {{"mostly cloudy", "Mostly Cloudy"},
                              {"light rain, mist", "Light Rain, Mist"},
                              {"10 mile(s)", "10 Mile(s)"},
                              {"ABC def", "ABC Def"},
                              {"a\tb\nc", "A\tB\nC"},
                              {"  two  spaces", "  Two  Spaces"},
                              {"x-ray (fog)", "X-ray (fog)"},
                              {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(CapitalizeWords(c.text), c.expected) << c.text;
    }
}

TEST(CapitalizeWords, LeavesLettersOutsideAToZAlone)
{
    // The accented letters stay lower case even at the start of a word, while the plain b is
    // raised.
    const QString text = QString::fromLatin1("\xE9t\xE9 \xE0 b");
    EXPECT_EQ(CapitalizeWords(text), QString::fromLatin1("\xE9t\xE9 \xE0 B"));
}

TEST(TrimControls, TrimsSpacesAndControlCharactersAtBothEnds)
{
    const TextCase cases[] = {{" 2008.12.14 2251 UTC\r\n", "2008.12.14 2251 UTC"},
                              {"\t a b \x01", "a b"},
                              {"   ", ""},
                              {"", ""},
                              {"x", "x"},
                              {"\x1F!\x7F", "!\x7F"}};
    // Trimming covers the space and the codes below it, so 0x1F goes while 0x7F stays.
    for (const auto& c : cases) {
        EXPECT_EQ(TrimControls(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace nimbrel
