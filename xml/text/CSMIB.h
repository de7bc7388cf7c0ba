#pragma once
// One character set of the IANA registry, by its MIB number, with its names and aliases.
#include <functional>
#include <string>
#include <string_view>

namespace xml {

class TCSMIB {
 public:
  using NotifyEvent = std::function<void(TCSMIB& sender)>;
  using ChangingEvent = std::function<void(TCSMIB& sender, int newEnum, bool& allowChange)>;

  TCSMIB();
  virtual ~TCSMIB() = default;

  int Enum() const { return enum_; }
  // An invalid number raises ECharsetError "Invalid MIB number" unless IgnoreInvalidEnum.
  virtual void SetEnum(int mib);
  bool IgnoreInvalidEnum() const { return ignoreInvalidEnum_; }
  void SetIgnoreInvalidEnum(bool value) { ignoreInvalidEnum_ = value; }
  virtual void SetOnChange(NotifyEvent handler) { onChange_ = std::move(handler); }
  virtual void SetOnChanging(ChangingEvent handler) { onChanging_ = std::move(handler); }

  // The registry's preferred MIME name for the MIB numbers that name one; else empty.
  virtual std::u16string GetPreferredMIMEName() const;
  // Index 0 is the registry's name, the others its aliases in the registry's order.
  virtual std::u16string GetAlias(int index) const;
  virtual int GetAliasCount() const;
  virtual bool IsValidEnum(int mib) const;
  // The first valid MIB (ascending) with a name equal to name, letter case ignored.
  virtual bool SetToAlias(std::u16string_view name);

 protected:
  virtual void DoChange();
  virtual void DoChanging(int newEnum, bool& allowChange);

 private:
  int enum_ = 0;
  bool ignoreInvalidEnum_ = false;
  NotifyEvent onChange_;
  ChangingEvent onChanging_;
};

}  // namespace xml
