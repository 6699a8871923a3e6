// The plural rules of every language family, the number formatting they use, and the
// prefix/suffix form the combat log wraps numbers with.
#include <gtest/gtest.h>

#include "shell/i18n/Culture.h"
#include "shell/i18n/PluralRules.h"
#include "shell/i18n/Plurals.h"

namespace grusk {
namespace {

// Tables of cases drive most of these tests: each row names a rules class, a number and the text
// it must give. MakePluralRules turns the name into a rules object, whose Get picks one form and
// puts the formatted number in place of %n. Each form built here starts with its own name, so a
// result such as "few 22" shows both the choice and the number. The last table leaves plurals
// aside and calls Culture::Format directly, for the separators and rounding.
Plurals All() {
    return {"zero %n", "one %n", "two %n", "few %n", "many %n", "other %n"};
}
// Clears one form on a fresh copy, picked by pointer to member, to show what a rule does when its
// first choice is empty. The answer differs by family: Polish 5 without many gives "other 5",
// Russian 0 without zero gives "many 0", and Arabic 2 without two gives an empty string.
Plurals Without(std::string Plurals::*form) {
    Plurals p = All();
    p.*form = "";
    return p;
}

struct IntCase {
    const char* rules;
    Plurals plurals;
    int n;
    const char* expected;
};

class IntRules : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntRules, ChooseTheFormOfTheLanguage) {
    const auto& c = GetParam();
    auto rules = MakePluralRules(c.rules);
    // An unknown class name yields a null pointer, so this must stop the case before the next line
    // dereferences it.
    ASSERT_TRUE(rules) << c.rules;
    EXPECT_EQ(rules->Get(c.plurals, c.n, "G"), c.expected) << c.rules << " n=" << c.n;
}

// The rows sit on the edges of each rule. In Russian 21 is one and 22 is few, yet 11, 14 and 111
// are many, so the last digit alone does not decide. Arabic goes by the last two digits: 103 is
// few, 111 many, 100 other. Negative numbers do not match their positive twins: -1 and -5 both
// take other.
INSTANTIATE_TEST_SUITE_P(
    Languages, IntRules,
    ::testing::Values(
        IntCase{"PluralDefault", All(), 0, "zero 0"},
        IntCase{"PluralDefault", Without(&Plurals::zero), 0, "other 0"},
        IntCase{"PluralDefault", All(), 1, "one 1"},
        IntCase{"PluralDefault", Without(&Plurals::one), 1, "other 1"},
        IntCase{"PluralDefault", All(), 2, "other 2"},
        IntCase{"PluralDefault", All(), -1, "other -1"},
        IntCase{"PluralChinese", All(), 1, "other 1"},
        IntCase{"PluralJapanese", All(), 0, "other 0"}, IntCase{"PluralFrench", All(), 0, "one 0"},
        IntCase{"PluralFrench", All(), 1, "one 1"}, IntCase{"PluralFrench", All(), 2, "other 2"},
        IntCase{"PluralFrench", Without(&Plurals::one), 0, "other 0"},
        IntCase{"PluralHungarian", All(), 1, "one 1"},
        IntCase{"PluralHungarian", All(), 0, "other 0"}, IntCase{"PluralCzech", All(), 0, "zero 0"},
        IntCase{"PluralCzech", All(), 4, "few 4"}, IntCase{"PluralCzech", All(), 5, "other 5"},
        IntCase{"PluralCzech", Without(&Plurals::few), 3, "other 3"},
        IntCase{"PluralPolish", All(), 1, "one 1"}, IntCase{"PluralPolish", All(), 22, "few 22"},
        IntCase{"PluralPolish", All(), 12, "many 12"}, IntCase{"PluralPolish", All(), 5, "many 5"},
        IntCase{"PluralPolish", All(), 0, "many 0"},
        IntCase{"PluralPolish", Without(&Plurals::many), 5, "other 5"},
        IntCase{"PluralRussian", All(), 21, "one 21"},
        IntCase{"PluralRussian", All(), 11, "many 11"},
        IntCase{"PluralRussian", All(), 22, "few 22"},
        IntCase{"PluralRussian", All(), 14, "many 14"},
        IntCase{"PluralRussian", All(), 0, "zero 0"},
        IntCase{"PluralRussian", Without(&Plurals::zero), 0, "many 0"},
        IntCase{"PluralRussian", All(), 111, "many 111"},
        IntCase{"PluralRussian", All(), -5, "other -5"},
        IntCase{"PluralCardinalArabic", All(), 2, "two 2"},
        IntCase{"PluralCardinalArabic", Without(&Plurals::two), 2, ""},
        IntCase{"PluralCardinalArabic", All(), 103, "few 103"},
        IntCase{"PluralCardinalArabic", All(), 111, "many 111"},
        IntCase{"PluralCardinalArabic", All(), 100, "other 100"},
        IntCase{"PluralCardinalArabic", All(), 0, "zero 0"}));

// Has no plurals of its own, because the float test passes the full set from All() every time.
struct FloatCase {
    const char* rules;
    float x;
    const char* expected;
};

class FloatRules : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatRules, ChooseTheFormOfTheLanguage) {
    const auto& c = GetParam();
    auto rules = MakePluralRules(c.rules);
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->Get(All(), c.x, "G"), c.expected) << c.rules << " x=" << c.x;
}

INSTANTIATE_TEST_SUITE_P(Languages, FloatRules,
                         ::testing::Values(FloatCase{"PluralDefault", 1.0f, "one 1"},
                                           FloatCase{"PluralDefault", 0.0f, "other 0"},
                                           FloatCase{"PluralFrench", 0.0f, "other 0"},
                                           FloatCase{"PluralFrench", 1.5f, "other 1.5"},
                                           FloatCase{"PluralHungarian", 1.0f, "other 1"},
                                           FloatCase{"PluralPolish", 1.0f, "other 1"},
                                           FloatCase{"PluralRussian", 1.0f, "one 1"},
                                           FloatCase{"PluralCardinalArabic", 2.0f, "two 2"},
                                           FloatCase{"PluralCardinalArabic", 105.5f, "few 105.5"},
                                           FloatCase{"PluralCardinalArabic", 111.5f, "many 111.5"},
                                           FloatCase{"PluralCardinalArabic", 100.5f, "other 100.5"},
                                           FloatCase{"PluralCardinalArabic", 3.5f, "few 3.5"}));

// The text holds %n twice and a tag of its own, which shows that both numbers are wrapped and that
// the tag stays as written.
TEST(PluralRules, PrefixAndSuffixWrapEveryNumberAndNothingElse) {
    auto rules = MakePluralRules("PluralDefault");
    Plurals p;
    p.other = "%n of %n <i>left</i>";
    EXPECT_EQ(rules->Get(p, 7, "G", "<b>", "</b>"), "<b>7</b> of <b>7</b> <i>left</i>");
    // The prefix form picks the same form as the plain one.
    p.one = "only %n";
    EXPECT_EQ(rules->Get(p, 1, "G", "[", "]"), "only [1]");
}

TEST(PluralRules, AFormWithoutNumberIsKept) {
    Plurals p;
    p.one = "a single turn";
    p.other = "%n turns";
    EXPECT_EQ(MakePluralRules("PluralDefault")->Get(p, 1, "G"), "a single turn");
}

// The factory must not fall back to a default family, so a misspelt class name shows up as null.
TEST(PluralRules, UnknownClassNameMakesNothing) {
    EXPECT_EQ(MakePluralRules("PluralKlingon"), nullptr);
}

// One double column serves both number kinds, and the integer flag says which overload to call.
// The whole numbers used are small enough for a double to hold exactly.
struct FormatCase {
    const char* culture;
    double value;
    bool integer;
    const char* format;
    const char* expected;
};

class CultureFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CultureFormat, FormatsLikeTheCulture) {
    const auto& c = GetParam();
    Culture culture = Culture::ByName(c.culture);
    // The cast selects the integer overload, and the choice shows in the text: under "G" the
    // integer 1234567 stays in plain digits, while the double 1e7 becomes "1E+07".
    std::string text = c.integer ? culture.Format(static_cast<long long>(c.value), c.format)
                                 : culture.Format(c.value, c.format);
    EXPECT_EQ(text, c.expected) << c.culture << " " << c.value << " " << c.format;
}

// Rows worth keeping: 0.25 is an exact tie and must round away from zero to "0.3"; -0.04 rounds to
// zero and must lose its sign; 0.1f widened to double carries extra digits that "G" must not show.
// 999 stays below the first group separator. In tr-TR the dot groups and the comma marks decimals.
INSTANTIATE_TEST_SUITE_P(Cultures, CultureFormat,
                         ::testing::Values(FormatCase{"en-US", 1234567, true, "G", "1234567"},
                                           FormatCase{"en-US", 1234567, true, "n0", "1,234,567"},
                                           FormatCase{"en-US", 1234, true, "n1", "1,234.0"},
                                           FormatCase{"en-US", -1234, true, "n0", "-1,234"},
                                           FormatCase{"en-US", 999, true, "n0", "999"},
                                           FormatCase{"en-US", 1234.56, false, "n1", "1,234.6"},
                                           FormatCase{"en-US", 0.25, false, "n1", "0.3"},
                                           FormatCase{"en-US", -0.04, false, "n1", "0.0"},
                                           FormatCase{"en-US", 2.5, false, "G", "2.5"},
                                           FormatCase{"en-US", 0.1f, false, "G", "0.1"},
                                           FormatCase{"en-US", 1e7, false, "G", "1E+07"},
                                           FormatCase{"tr-TR", 1234567, true, "n0", "1.234.567"},
                                           FormatCase{"tr-TR", 1234.5, false, "n1", "1.234,5"},
                                           FormatCase{"tr-TR", 2.5, false, "G", "2,5"},
                                           FormatCase{"tr-TR", 42, true, "G", "42"},
                                           FormatCase{"de-DE", 1234.5, false, "n1", "1,234.5"}));

}  // namespace
}  // namespace grusk
