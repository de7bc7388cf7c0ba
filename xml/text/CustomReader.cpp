/*
 * Serves bytes out of one block taken from the source, with bufferPosition_ at the next unread
 * byte and bufferedCount_ counting those left. The source stands at the end of the block, so the
 * logical position is its own position minus bufferedCount_. Code that moves the source must
 * therefore empty the block too.
 */
#include "xml/text/CustomReader.h"

#include <cstring>

#include "xml/text/XmlException.h"

namespace xml {

TUtilsCustomReader::TUtilsCustomReader(ByteSource* stream, int bufferSize)
    : stream_(stream), bufferSize_(bufferSize > 0 ? bufferSize : 1) {
  if (!stream_) throw EStreamError(u"Stream not specified.");
  buffer_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(bufferSize_));
}

TUtilsCustomReader::~TUtilsCustomReader() { Synchronize(); }

void TUtilsCustomReader::Synchronize() {
  // With the source at 4096 and 96 bytes unread, this seeks to 4000.
  if (bufferedCount_ > 0) stream_->Seek(stream_->Position() - bufferedCount_);
  bufferPosition_ = 0;
  bufferedCount_ = 0;
}

int TUtilsCustomReader::Refill() {
  std::size_t n = stream_->Read(buffer_.get(), static_cast<std::size_t>(bufferSize_));
  if (n == 0) return -1;
  // The first byte goes straight to the caller, so it counts as consumed.
  bufferPosition_ = 1;
  bufferedCount_ = static_cast<int>(n) - 1;
  return buffer_[0];
}

bool TUtilsCustomReader::ReadBytes(void* destination, int count) {
  if (count <= 0) return true;
  auto* out = static_cast<std::uint8_t*>(destination);
  if (count <= bufferedCount_) {
    std::memcpy(out, buffer_.get() + bufferPosition_, static_cast<std::size_t>(count));
    bufferPosition_ += count;
    bufferedCount_ -= count;
    return true;
  }
  std::int64_t start = GetPosition();
  Synchronize();
  if (count > bufferSize_) {
    if (stream_->Read(out, static_cast<std::size_t>(count)) == static_cast<std::size_t>(count)) return true;
    stream_->Seek(start);
    return false;
  }
  bufferedCount_ = static_cast<int>(stream_->Read(buffer_.get(), static_cast<std::size_t>(bufferSize_)));
  bufferPosition_ = 0;
  // Too few bytes: they stay buffered, so the logical position is still start.
  if (bufferedCount_ < count) return false;
  std::memcpy(out, buffer_.get(), static_cast<std::size_t>(count));
  bufferPosition_ = count;
  bufferedCount_ -= count;
  return true;
}

void TUtilsCustomReader::SetPosition(std::int64_t offset) {
  stream_->Seek(offset);
  bufferPosition_ = 0;
  bufferedCount_ = 0;
}

}  // namespace xml
