// One timed effect on the Grusk (bleeding, fear, webbed, ...). This base keeps the kind and
// the turns left; the effects with rules of their own derive from it.
#pragma once

#include "core/StatusEffectType.h"

namespace grusk {

class StatusEffect {
  public:
    /// An effect of that kind lasting `turns` turns (-1: until removed).
    explicit StatusEffect(StatusEffectType type, int turns = -1) : type_(type), turns_(turns) {}
    virtual ~StatusEffect() = default;

    StatusEffectType GetStatusEffectType() const { return type_; }
    /// Turns left; -1 for an effect without an end.
    int TurnsLeft() const { return turns_; }
    /// Still acting (ended effects are removed when the effects cycle).
    virtual bool IsAlive() const { return turns_ != 0; }
    /// One turn passes.
    virtual void Cycle() {
        if (turns_ > 0) --turns_;
    }

  private:
    StatusEffectType type_;
    int turns_;
};

}  // namespace grusk
