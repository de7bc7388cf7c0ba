#pragma once
// Where definitions get values the definitions themselves do not hold; the quote
// implements it.
class IsmAlternateDataSource {
 public:
  virtual ~IsmAlternateDataSource() = default;
};
