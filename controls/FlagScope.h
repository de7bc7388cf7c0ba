#pragma once
// Sets a flag for the life of the scope and puts its previous value back.
struct FlagScope {
  bool& flag;
  bool saved;
  explicit FlagScope(bool& f) : flag(f), saved(f) { flag = true; }
  ~FlagScope() { flag = saved; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
};
