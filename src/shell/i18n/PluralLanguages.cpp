/*
 * Maps a number to one of the six plural forms, language by language. A rule runs its tests in
 * order and ends at the general form when none fits. Outside the Arabic rule a test also asks
 * whether its form is filled, so a form left out of a translation passes the number on to the next
 * test instead of giving an empty text.
 */
#include "shell/i18n/PluralLanguages.h"

#include <cmath>

namespace grusk {

namespace {

using Form = PluralRules::Form;

bool Has(const std::string& form) {
    return !form.empty();
}

/// The float rule most languages share: one for exactly 1 when filled.
Form OneForExactlyOne(const Plurals& p, float x) {
    return x == 1.0f && Has(p.one) ? Form::One : Form::Other;
}

// The callers have already dealt with plain 0, 1 and 2. So 103 leaves 3 and takes few, 111 leaves
// 11 and takes many, while 100 to 102 take other.
Form ArabicByRemainder(long long n) {
    const long long r = n % 100;
    if (r >= 3 && r <= 10) return Form::Few;
    if (r >= 11) return Form::Many;
    return Form::Other;
}

}  // namespace

Form PluralDefault::Choose(const Plurals& p, long long n) const {
    if (n == 0 && Has(p.zero)) return Form::Zero;
    if (n == 1 && Has(p.one)) return Form::One;
    return Form::Other;
}
Form PluralDefault::Choose(const Plurals& p, float x) const {
    return OneForExactlyOne(p, x);
}

Form PluralFrench::Choose(const Plurals& p, long long n) const {
    return (n == 0 || n == 1) && Has(p.one) ? Form::One : Form::Other;
}
Form PluralFrench::Choose(const Plurals& p, float x) const {
    return OneForExactlyOne(p, x);
}

Form PluralHungarian::Choose(const Plurals& p, long long n) const {
    return n == 1 && Has(p.one) ? Form::One : Form::Other;
}

Form PluralCzech::Choose(const Plurals& p, long long n) const {
    if (n == 0 && Has(p.zero)) return Form::Zero;
    if (n == 1 && Has(p.one)) return Form::One;
    if (n >= 2 && n <= 4 && Has(p.few)) return Form::Few;
    return Form::Other;
}
Form PluralCzech::Choose(const Plurals& p, float x) const {
    return OneForExactlyOne(p, x);
}

Form PluralPolish::Choose(const Plurals& p, long long n) const {
    if (n == 1 && Has(p.one)) return Form::One;
    const long long m10 = n % 10, m100 = n % 100;
    // 22 takes few, but 12 is stopped by its last two digits and goes on to many, as does 22
    // itself when few is empty.
    if (Has(p.few) && m10 >= 2 && m10 <= 4 && !(m100 >= 12 && m100 <= 14)) return Form::Few;
    if (Has(p.many)) return Form::Many;
    return Form::Other;
}

Form PluralRussian::Choose(const Plurals& p, long long n) const {
    const long long m10 = n % 10, m100 = n % 100;
    if (n == 0 && Has(p.zero)) return Form::Zero;
    // 21 takes one and 11 falls through to many. A 0 whose zero form is empty also ends in many,
    // through its last digit.
    if (Has(p.one) && m10 == 1 && m100 != 11) return Form::One;
    if (Has(p.few) && m10 >= 2 && m10 <= 4 && !(m100 >= 12 && m100 <= 14)) return Form::Few;
    if (Has(p.many) && (m10 == 0 || m10 > 4 || (m100 >= 11 && m100 <= 14))) return Form::Many;
    return Form::Other;
}
Form PluralRussian::Choose(const Plurals& p, float x) const {
    return OneForExactlyOne(p, x);
}

Form PluralCardinalArabic::Choose(const Plurals&, long long n) const {
    if (n == 2) return Form::Two;
    if (n == 1) return Form::One;
    if (n == 0) return Form::Zero;
    return ArabicByRemainder(n);
}
Form PluralCardinalArabic::Choose(const Plurals&, float x) const {
    if (x == 0.0f) return Form::Zero;
    if (x == 1.0f) return Form::One;
    if (x == 2.0f) return Form::Two;
    // Infinity and NaN must leave here: their remainder is NaN, and converting that to int is
    // undefined.
    if (!std::isfinite(x)) return Form::Other;
    const float r = std::fmod(std::trunc(x), 100.0f);
    return ArabicByRemainder(static_cast<int>(r));
}

}  // namespace grusk
