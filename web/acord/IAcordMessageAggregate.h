#pragma once
// One part of an insurance-service response: cleared, read from its element, or made to
// find its own part of the owning message. A class that has no use for Read or
// ReadMessage leaves it doing nothing.
class TtvkXMLNode;

class IAcordMessageAggregate {
 public:
  IAcordMessageAggregate() = default;
  virtual ~IAcordMessageAggregate() = default;
  IAcordMessageAggregate(const IAcordMessageAggregate&) = delete;
  IAcordMessageAggregate& operator=(const IAcordMessageAggregate&) = delete;

  virtual void Clear() = 0;
  virtual void Read(TtvkXMLNode* /*element*/) {}
  virtual void ReadMessage() {}
};
