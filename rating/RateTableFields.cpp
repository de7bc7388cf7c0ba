/*
 * Declares which fields the program uses in each rate and quote table and what kind of value each
 * holds, and hands that list out by file name. The declared entries are only part of the answer:
 * fieldsOfTable appends the columns named in the table's tag expressions, so a key column needs an
 * entry here only when its place in the list or its kind matters. FieldsOf builds every list on
 * its first call and afterwards only looks them up, ignoring case. A file name without an entry in
 * allFields gets an empty list, even if tags are declared for it.
 */
#include "rating/RateTableFields.h"

#include <map>
#include <utility>
#include <vector>

#include "rating/RateTableNames.h"
#include "rating/RateTableTags.h"

namespace ratetables {

namespace {

constexpr TCBFieldKind C = TCBFieldKind::Text;
constexpr TCBFieldKind I = TCBFieldKind::Whole;
constexpr TCBFieldKind F = TCBFieldKind::Number;
constexpr TCBFieldKind L = TCBFieldKind::Logical;
constexpr TCBFieldKind D = TCBFieldKind::Date;

using TFieldPair = std::pair<const char*, TCBFieldKind>;

// The file name is a reference to a constant of RateTableNames.h, not a copy, so an entry must be
// built from one of those constants and never from a temporary string.
struct TTableFields {
  const QString& fileName;
  std::vector<TFieldPair> fields;
};

// Beside the fields of the tags, which FieldsOf adds.
const std::vector<TTableFields>& allFields() {
  // Built on the first call and kept for the life of the program. A table whose only fields are
  // its key columns still needs an entry with an empty list, as WCCALC has: without it
  // fieldsOfTable would not reach the tags and Broker_ID and State_ID would be missing.
  static const std::vector<TTableFields> all = {
      {WCPLAN,
       {{"State_Name", C}, {"Active", L},     {"Rate_Chang", D}, {"Min_Date", D},   {"Max_Date", D},
        {"Effect_1", D},   {"Effect_2", D},   {"Exp_1", D},      {"Exp_2", D},      {"Cleric_Cod", C},
        {"Sales_Cod", C},  {"Driver_Cod", C}, {"Cleric_Sub", C}, {"Sales_Sub", C},  {"Driver_Sub", C},
        {"Down", F},       {"Min_Down", I},   {"MinPremTyp", I}, {"Can_Save", L},   {"Can_Export", L},
        {"ACORD_Name", C}, {"Acord_Type", I}, {"TVK_Acord", C},  {"STATE_TEXT", C}, {"ACORD_IDNT", C},
        {"ASSESS_NAM", C}, {"PLAN_KEYS", L},  {"ONLY_WKSHT", L}, {"Waiver_nam", C}, {"MAX_CONST", I},
        {"MAX_TOTAL", I},  {"WKSHT_DOWN", L}, {"HAS_FINANC", L}, {"FinanceID", I},  {"PrmDiscTyp", I},
        {"Min_Ex_Mod", F}, {"Max_Ex_Mod", F}, {"CalcBySeq", L},  {"CARR_ID", C},    {"PAYOPTFILE", C},
        {"ConstMulti", L}, {"Deviated", L},   {"User_Dev", L},   {"HasFees", L},    {"RdOnlyACRD", L},
        {"UserDownPy", L}, {"Pool_App", I},   {"Pool_Name", C},  {"Web_Update", C}}},
      {WCCLASS,
       {{"C_CALCTYPE", C}, {"C_CODE", C},  {"C_SUBCODE", C}, {"C_PHRASE", C},  {"C_STATE", F},
        {"C_RATE", F},     {"C_MIN", I},   {"C_LOSS_CON", I}, {"C_TABLE_H", I}, {"C_CONCRED", C},
        {"SURVEY", C},     {"Special", I}, {"C_ACCEPT", L},  {"C_MAXPREM", I}, {"C_MINPREM", I}}},
      {WCINPUTS,
       {{"Active", L},     {"Caption", C},  {"Name", C},      {"Type", I},     {"Left", I},       {"Top", I},
        {"Height", I},     {"Width", I},    {"Tab_Order", I}, {"Max_Length", I}, {"Mask", C},      {"Decimals", I},
        {"Enabled", L},    {"Visible", L},  {"Read_Only", L}, {"Checked", L},  {"Value", F},      {"Data_Field", I}}},
      {INP_DATA, {{"Text", C}, {"Default", L}, {"Data1", F}, {"Data2", F}, {"Data_Type", I}}},
      {WCPREM,
       {{"CNST_ALLOW", L}, {"PRM_DSC_PR", F}, {"PRM_DSC_MN", I}, {"ASSESSMENT", F}, {"ASS_PERCNT", L},
        {"EXP_CNT_HI", I}, {"EXP_CNT_MD", I}, {"EXP_CNT_LO", I}, {"EXP_RATE_C", I}, {"EXPLCUTOFF", I},
        {"EXPMCUTOFF", I}, {"LOSS_C_CUT", I}, {"USE_HAZ_CD", L}, {"HAZ_CD_TYP", I}, {"Misc_Fact1", F},
        {"Misc_Fact2", F}, {"Misc_Fact3", F}, {"EXP_PER_EM", I}, {"EPM_MAX", I},    {"Terror", F},
        {"Terror_Dom", F}}},
      {PREMIUMS, {{"Value", F}}},
      {HAZ_CODE, {{"Limit_ID", C}, {"Haz_Code", C}, {"Value", I}}},
      {OUTPUT, {{"S_FIELD1", C}, {"S_FIELD2", C}}},
      {WCDOCS, {{"Name", C}, {"Path", C}, {"Title", C}, {"ReqOption", I}}},
      {WCKEYS, {{"Key", I}, {"Sub_Broker", I}, {"Sub_State", I}}},
      {WCBROKER, {{"Name", C}}},
      {WCEXPORT, {{"Data_ID", I}, {"TVKAcord", C}, {"Editable", L}, {"FieldName", C}, {"Descript", C}}},
      {MISCFACT, {{"Type", C}, {"Index", C}, {"Value", F}}},
      {CUSTGNRL,
       {{"Cust_Num", I}, {"Company", C}, {"First", C}, {"Last", C}, {"Street", C}, {"City", C}, {"State", C},
        {"Zip", C}, {"Phone", C}, {"Work", C}, {"Fax", C}, {"Notes", C}, {"Cust_ID", C}}},
      {CUSTWCUI, {{"ID", C}, {"FIELD_ID", C}, {"TEXT", C}, {"LOGICAL", L}}},
      {CUSTWCCL, {{"ID", C}, {"Index", C}, {"CODE", C}, {"SUB_CODE", C}, {"PAYROLL", I}, {"EMPLOYEES", I}}},
      {CUSTMPR, {{"ID", C}, {"CODE", C}, {"SUB_CODE", C}, {"Index", C}, {"Payroll", I}}},
      {CUSTDEVS, {{"ID", C}, {"CODE", C}, {"SUB_CODE", C}, {"Deviation", F}}},
      {CUST_LOB,
       {{"Cust_Num", C}, {"Quote_ID", C}, {"LOB", I}, {"Street", C}, {"City", C}, {"State", C}, {"Zip", C},
        {"Descript", C}, {"Policy_Num", C}, {"Company", C}, {"Effective", D}, {"Expiration", D}}},
      {CUSTPLAN, {{"ID", C}, {"PLAN", I}}},
      {CUSTMISC, {{"Quote_ID", C}, {"Type", C}, {"Index", C}, {"Value", C}}},
      {WCDOWN, {{"Low", F}, {"High", F}, {"Percent", F}, {"Installs", I}, {"InstFee", F}, {"InstIntrvl", I}}},
      {TIERPREM, {{"From", C}, {"To", C}, {"AsValue", L}, {"Value", F}}},
      {PREMDISC, {{"Value1", F}, {"Value2", F}, {"Discount", F}}},
      {WCCALC, {}},
      {FINANCE,
       {{"Name", C},       {"Title", C},    {"App_Name", C},  {"AdjustName", C}, {"Min", F},
        {"Max", F},        {"ExportID", I}, {"DownPayID", I}, {"RateID", I},     {"NumPayment", I},
        {"Editable", L},   {"DownEdit", L}, {"PayEdit", L},   {"NumPayEdit", L}, {"HasAdjust", L},
        {"Show_Prcnt", L}, {"AdjustType", I}}},
      {FINITEMS, {{"Min", F}, {"Max", F}, {"Value", F}}},
      {WEB_LINK, {{"Web_Title", C}, {"Web_Link", C}}},
      {USRCLASS, {{"Parent_C", C}, {"Parent_SC", C}, {"Phrase", C}}},
  };
  return all;
}

// The field of one part of a tag expression and the kind the expression takes it as:
// STR(field,width) of a number, DTOS(field) of a date, otherwise (a field, UPPER(field))
// text, as the parts of a key are joined as text.
TCBFieldInfo fieldOfKeyPart(QString part) {
  part = part.trimmed();
  // Text is the starting assumption and only STR and DTOS change it. "STR(Index,3)" has its
  // bracket at 3, gives the function "STR" and leaves "Index,3)", which is cut at the comma to
  // "Index" and returned as Whole. A part without a bracket, such as "Broker_ID", passes through
  // as it is.
  TCBFieldKind kind = TCBFieldKind::Text;
  const qsizetype open = part.indexOf(QLatin1Char('('));
  if (open >= 0) {
    const QString function = part.left(open).trimmed().toUpper();
    if (function == QLatin1String("STR")) kind = TCBFieldKind::Whole;
    if (function == QLatin1String("DTOS")) kind = TCBFieldKind::Date;
    // The cut at the comma drops a width; the cut at the closing bracket serves functions with a
    // single argument, where no comma ends the name.
    part = part.mid(open + 1).section(QLatin1Char(','), 0, 0).section(QLatin1Char(')'), 0, 0).trimmed();
  }
  return {part, kind};
}

}  // namespace

namespace {

TCBFieldList fieldsOfTable(const QString& fileName) {
  TCBFieldList fields;
  // Captures the list by reference, so it also sees the fields added while the tags are being
  // walked.
  const auto declared = [&fields](const QString& name) {
    for (const TCBFieldInfo& field : fields)
      if (field.Name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  for (const TTableFields& table : allFields()) {
    if (table.fileName.compare(fileName, Qt::CaseInsensitive) != 0) continue;
    // The declared fields go in first, in their written order. This keeps their positions
    // independent of the tags and lets a declared kind win over the one a tag expression implies.
    for (const TFieldPair& field : table.fields) fields.push_back({QString::fromLatin1(field.first), field.second});
    for (const TCBTagInfo& tag : TagsOf(fileName))
      for (const QString& part : tag.Expression.split(QLatin1Char('+'))) {
        const TCBFieldInfo field = fieldOfKeyPart(part);
        // Several tags often share columns, and some key columns are declared too. HAZ_CODE's two
        // tags both name Broker_ID, State_ID and File_ID, yet each is added once; CUSTGNRL
        // declares Cust_Num, so its STR(Cust_Num,10) adds nothing.
        if (!declared(field.Name)) fields.push_back(field);
      }
  }
  return fields;
}

}  // namespace

const TCBFieldList& FieldsOf(const QString& fileName) {
  // Built once: the store asks for a table's fields for every row it keeps or puts back.
  static const std::map<QString, TCBFieldList> byName = [] {
    std::map<QString, TCBFieldList> all;
    // The keys are upper case because QString map keys compare with case: "tierprem.dbf" is stored
    // as "TIERPREM.DBF", and the lookup below has to convert its argument the same way.
    for (const TTableFields& table : allFields()) all[table.fileName.toUpper()] = fieldsOfTable(table.fileName);
    return all;
  }();
  // Static because the function returns a reference; an unknown name needs an empty list that
  // outlives the call.
  static const TCBFieldList none;
  const auto found = byName.find(fileName.toUpper());
  return found == byName.end() ? none : found->second;
}

}  // namespace ratetables
