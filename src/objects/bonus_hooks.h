#pragma once

namespace pd {

class TActor;

// A released bonus: the farmer collects it by touching it. Bonus sprites inherit this as well.
class TPickup {
 public:
  virtual void Collect(TActor& by) = 0;

 protected:
  ~TPickup() = default;
};

// A bonus carrier (the bird): a player's shot knocks its bonus loose and flies on.
class TBonusCarrier {
 public:
  virtual void Release() = 0;

 protected:
  ~TBonusCarrier() = default;
};

}  // namespace pd
