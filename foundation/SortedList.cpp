/*
 * Turns the sorted list's error codes into message texts; an unknown code gets a general text, so
 * building the exception still works.
 */
#include "foundation/SortedList.h"

QString ESortedListError::MessageFor(int code) {
  switch (code) {
    case NoCompare:
      return QStringLiteral("Compare function not assigned for sorted list.");
    case IndexOutOfBounds:
      return QStringLiteral("Sorted list index is out of bounds.");
    case Duplicate:
      return QStringLiteral("Inserting item that already exists in sorted list.");
    default:
      return QStringLiteral("An unknown sort list error has occurred");
  }
}
