#pragma once
// How the sortable list view orders the texts of a column: a text that reads as a number
// once "$" and "," are left out ("$10,000", "$-1,234", "12.5") compares by its value and
// comes before any other text; other texts compare by the user's locale, ignoring case.
// Keys are made once per row, so a sort of thousands of rows compares cheaply.
#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <optional>

class TListSortKey {
 public:
  TListSortKey(const QString& text, const QCollator& collator);

  // -1, 0 or 1.
  int Compare(const TListSortKey& other) const;

  // The value a money or number text reads as, if it is one.
  static std::optional<double> NumberOf(const QString& text);
  // The collator the view compares with: the user's locale, case ignored.
  static QCollator MakeCollator();

 private:
  std::optional<double> number_;
  QCollatorSortKey key_;
};

// Compares two texts as the view sorts them.
int CompareListTexts(const QString& a, const QString& b);
