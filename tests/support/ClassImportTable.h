#pragma once
// An outside class table as Add New Class File imports it: its columns, made empty in a
// folder of the test's own; the test appends the rows it needs.
#include <gtest/gtest.h>

#include <QString>

#include "platform/DbfFormat.h"

inline void CreateClassImportTable(const QString& file) {
  QString error;
  ASSERT_EQ(xbase::createTable(file,
                               {{"C_PHRASE", 'C', 40, 0},
                                {"C_CODE", 'C', 4, 0},
                                {"C_SUBCODE", 'C', 4, 0},
                                {"C_CALCTYPE", 'C', 2, 0},
                                {"C_CARID", 'C', 3, 0},
                                {"C_CONCRED", 'C', 1, 0},
                                {"SURVEY", 'C', 1, 0},
                                {"C_RATE", 'N', 9, 2},
                                {"C_MIN", 'N', 7, 0},
                                {"C_LOSS_CON", 'N', 6, 0},
                                {"C_TABLE_H", 'N', 3, 0},
                                {"C_TER1", 'C', 2, 0}},
                               &error),
            0)
      << error.toStdString();
}
