#pragma once
// Failures of opening, creating, reading and writing a file, with the framework's texts.
#include "foundation/Exception.h"

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// "Cannot open file %s"
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// "Cannot create file %s"
class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// "Stream read error"
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// "Stream write error"
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
