/*
 * Lists the index tags of each table with their key expressions and looks them up by file name.
 * The same expressions feed other code: FieldsOf takes the key columns from them, and AddRateTable
 * checks an opened index against the tag names. Both split an expression at "+", so that sign may
 * only stand between parts.
 */
#include "rating/RateTableTags.h"

#include <initializer_list>
#include <utility>

#include "rating/RateTableNames.h"

namespace ratetables {

namespace {

using TTagPair = std::pair<const char*, const char*>;

// Turns the literal pairs of tag name and key expression into tag records, in the order given.
TCBTagList tagList(std::initializer_list<TTagPair> pairs) {
  TCBTagList tags;
  for (const TTagPair& pair : pairs) {
    TCBTagInfo tag;
    tag.Name = QString::fromLatin1(pair.first);
    tag.Expression = QString::fromLatin1(pair.second);
    tags.push_back(tag);
  }
  return tags;
}

// Refers to the name constant rather than copying it, but owns its tags.
struct TTableTags {
  const QString& fileName;
  TCBTagList tags;
};

// The order of the parts is the order of their text in the key, and the width in STR is the number
// of characters the value takes: STR(Index,3) fills three. Changing either means changing the keys
// that are sought on that tag.
const std::vector<TTableTags>& allTags() {
  static const std::vector<TTableTags> all = {
      {WCPLAN, tagList({{"ID", "Broker_ID+State_ID"}})},
      {WCCLASS, tagList({{"PLAN_FILE", "Broker_ID+State_ID+File_ID+C_carid"}})},
      {WCINPUTS, tagList({{"ID_INDEX", "ID+ID2+Form_ID+STR(Index,3)"}})},
      {INP_DATA, tagList({{"ID_FRM_CTL", "ID+Form_ID+Index+Year+Ctrl_ID"}, {"ID_YEAR", "ID+Year"}})},
      {WCPREM, tagList({{"ID_INDEX", "Broker_ID+State_ID+File_ID"}})},
      {PREMIUMS, tagList({{"SIMPLE", "Broker_ID+State_ID+File_ID+Item_ID+Part_1+Part_2+Part_3"}})},
      {HAZ_CODE,
       tagList({{"GET_CODES", "Broker_ID+State_ID+File_ID+Type"}, {"BRK_ST_FIL", "Broker_ID+State_ID+File_ID"}})},
      {OUTPUT, tagList({{"GET_OUTPUT", "Broker_ID+State_ID+Row_ID"}})},
      {WCDOCS, tagList({{"ID_TAG", "ID_One+ID_Two+Type"}, {"ID_INDEX", "ID_One+ID_Two+Type+Index"}})},
      {WCKEYS, tagList({{"ID", "Broker_ID+State_ID"}})},
      {WCBROKER, tagList({{"ID", "Broker_ID"}})},
      {WCEXPORT, tagList({{"EXP_TYPE", "ExpType+ExpID"}})},
      {MISCFACT, tagList({{"ALL_TAG", "Broker_ID+State_ID"}})},
      {CUSTGNRL, tagList({{"ID_TAG", "STR(Cust_Num,10)"}})},
      {CUSTWCUI, tagList({{"ID_FIELD", "ID+FIELD_ID"}, {"ID", "ID"}})},
      {CUSTWCCL, tagList({{"ID_INDEX", "ID+Index"}, {"ID", "ID"}})},
      {CUSTMPR, tagList({{"ID", "ID+CODE+SUB_CODE"}})},
      {CUSTDEVS, tagList({{"ID_CODE", "ID+CODE+SUB_CODE"}})},
      {CUST_LOB, tagList({{"CUST_QUOTE", "Cust_Num+Quote_ID"}, {"QUOTE_ID", "Quote_ID"}, {"CUST_ID", "Cust_Num"}})},
      {CUSTPLAN, tagList({{"ID", "ID"}})},
      {CUSTMISC, tagList({{"ALL_TAG", "Quote_ID+Type+Index"}})},
      {WCDOWN, tagList({{"ID", "ID1+ID2"}})},
      {TIERPREM, tagList({{"ID3", "STR(File_No,3)+ID1+ID2+Item_ID"}})},
      {PREMDISC, tagList({{"ID1_2_3", "ID1+ID2+ID3"}})},
      {WCCALC, tagList({{"ID", "Broker_ID+State_ID"}})},
      {FINANCE, tagList({{"ID_Tag", "ID"}})},
      {FINITEMS, tagList({{"Type_Tag", "Type+List_ID"}})},
      {WEB_LINK, tagList({{"ID_TAG", "Broker_ID"}})},
      {USRCLASS, tagList({{"CODE_SUB", "Code+SubCode"}})},
  };
  return all;
}

}  // namespace

// Searches the list from the top and returns a copy, so a caller may change its tags without
// touching the shared ones.
TCBTagList TagsOf(const QString& fileName) {
  for (const TTableTags& table : allTags())
    if (table.fileName.compare(fileName, Qt::CaseInsensitive) == 0) return table.tags;
  return {};
}

}  // namespace ratetables
