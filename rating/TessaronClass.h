#pragma once
// One rated class of work on a quote: code, phrase, state and carrier rates, minimum,
// and the payroll or head count the employer gives for it, with the premiums they make.
//
// Made in two steps (construct, then Init) so that a subclass can build its entries;
// Create<T> does both.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class IClassDialogs;
class TCBTable;

class TTessaronClass {
 public:
  // 1: rate per 100 dollars of payroll; 2: rate per employee.
  enum : quint8 { PayrollRated = 1, PerCapita = 2 };

  explicit TTessaronClass(quint8 calcType);
  virtual ~TTessaronClass() = default;
  TTessaronClass(const TTessaronClass&) = delete;
  TTessaronClass& operator=(const TTessaronClass&) = delete;

  template <typename T = TTessaronClass>
  static std::unique_ptr<T> Create(quint8 calcType) {
    auto item = std::make_unique<T>(calcType);
    item->Init();
    return item;
  }
  virtual void Init() {}

  quint8 CalcType;
  qint32 Premium = 0;
  qint32 StatePremium = 0;
  qint32 Payroll = 0;
  qint32 Employees = 0;
  QString Phrase;
  QString Code;
  QString SubCode;
  QString PayrollText;
  QString ParentCode;
  QString ParentSubCode;
  double StateRate = 0;
  double CarrierRate = 0;
  double Deviation = 1.0;
  qint32 MinimumPremium = 0;
  qint32 LossConstant = 0;
  qint32 TableH = 0;
  qint32 Special = 0;
  bool HasConstructionCredit = false;
  bool IsSurvey = false;

  virtual qint32 GetPayroll() const { return Payroll; }
  virtual QString GetPayrollText() const { return PayrollText; }
  virtual qint32 GetPremium() const { return Premium; }
  virtual qint32 GetStatePremium() const { return StatePremium; }
  virtual void SetPayroll(qint32 amount);
  void SetEmployees(qint32 count);
  // Rounded to 3 decimals; the carrier rate follows the state rate.
  void SetDeviation(double factor);
  // Reads the current row of the class table. A calculation type that is not an integer
  // raises EConvertError.
  virtual void LoadFromTable(TCBTable& table);

  QString GetPhrase() const { return Phrase; }
  // The code as messages name it: "CODE", or "CODE-SUB" with a sub-code.
  QString CodeText() const { return SubCode.isEmpty() ? Code : Code + QLatin1Char('-') + SubCode; }
  // The trimmed phrase, marked with one "*" for a user sub-class.
  QString GetDisplayPhrase() const;
  bool IsUserSubClass() const { return !ParentCode.isEmpty(); }
  // Every field of the source (its phrase as displayed), then recalculated.
  void AssignFrom(const TTessaronClass& source);
  // A user sub-class of the parent: a class of its calculation type with every field
  // copied, marked as made from the parent's code and sub-code.
  static std::unique_ptr<TTessaronClass> CreateSubClassOf(const TTessaronClass& parent);

  // The class-entry dialog: the display phrase, payroll and employees, with "If Any"
  // checked for no payroll (never for a survey class). On OK the payroll (rounded) is set,
  // then the employees; true. Cancel changes nothing: false. An employee count that is
  // not an integer raises EConvertError with the payroll already set.
  virtual bool Edit(IClassDialogs& dialogs);
  // The class-information dialog, read-only unless editable. Edited and OK: phrase, code,
  // rates, loss constant, table value, minimum and construction credit are read back in
  // that order and the premiums follow the new rates; true. A value that does not read
  // raises EConvertError, keeping those read before it.
  bool ShowInfo(IClassDialogs& dialogs, bool editable);

  // CarrierRate / StateRate to 3 decimals; 1.0 when both rates are 0.
  static double DeviationOf(double carrierRate, double stateRate);
  // "If Any" for 0, else "$12,500".
  static QString PayrollTextOf(qint32 payroll);

 protected:
  virtual void Recalculate();
};

using TClassList = std::vector<std::unique_ptr<TTessaronClass>>;
