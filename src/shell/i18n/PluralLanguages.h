// The plural rules of the game's languages. Which language uses which rule is fixed by the
// language table; `PluralCardinalArabic` is complete but no language selects it yet.
// "Non-empty" below means the form is present and not the empty text; remainders keep the
// sign of n, so negative numbers never meet the tests on remainders.
#pragma once

#include "shell/i18n/PluralRules.h"

namespace grusk {

/// zero (when filled) for 0, one (when filled) for 1, else other; floats: one for exactly 1.
class PluralDefault final : public PluralRules {
  public:
    Form Choose(const Plurals& p, long long n) const override;
    Form Choose(const Plurals& p, float x) const override;
};

/// Always other.
class PluralChinese final : public PluralRules {
  public:
    Form Choose(const Plurals&, long long) const override { return Form::Other; }
    Form Choose(const Plurals&, float) const override { return Form::Other; }
};

/// Always other.
class PluralJapanese final : public PluralRules {
  public:
    Form Choose(const Plurals&, long long) const override { return Form::Other; }
    Form Choose(const Plurals&, float) const override { return Form::Other; }
};

/// one for 0 and 1 as integers; as floats only exactly 1 takes one.
class PluralFrench final : public PluralRules {
  public:
    Form Choose(const Plurals& p, long long n) const override;
    Form Choose(const Plurals& p, float x) const override;
};

/// one for 1 as an integer; floats always take other.
class PluralHungarian final : public PluralRules {
  public:
    Form Choose(const Plurals& p, long long n) const override;
    Form Choose(const Plurals&, float) const override { return Form::Other; }
};

/// zero, one, few for 2 to 4, else other (many is never used).
class PluralCzech final : public PluralRules {
  public:
    Form Choose(const Plurals& p, long long n) const override;
    Form Choose(const Plurals& p, float x) const override;
};

/// one for 1; few for ..2-..4 except ..12-..14; else many; zero is never used.
class PluralPolish final : public PluralRules {
  public:
    Form Choose(const Plurals& p, long long n) const override;
    Form Choose(const Plurals&, float) const override { return Form::Other; }
};

/// zero, then one for ..1 but not ..11, few for ..2-..4 but not ..12-..14, many for ..0,
/// ..5-..9 and ..11-..14, else other.
class PluralRussian final : public PluralRules {
  public:
    Form Choose(const Plurals& p, long long n) const override;
    Form Choose(const Plurals& p, float x) const override;
};

/// The six-form rule, chosen without looking at which forms are filled.
class PluralCardinalArabic final : public PluralRules {
  public:
    Form Choose(const Plurals& p, long long n) const override;
    Form Choose(const Plurals& p, float x) const override;
};

}  // namespace grusk
