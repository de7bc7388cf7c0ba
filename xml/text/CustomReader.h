#pragma once
// Buffered reading of a caller's byte source: bytes come in blocks, and the source is
// left at the logical position (the first byte not consumed) when the reader goes.
#include <cstdint>
#include <memory>

#include "xml/text/ByteSource.h"

namespace xml {

class TUtilsCustomReader {
 public:
  TUtilsCustomReader(ByteSource* stream, int bufferSize);
  virtual ~TUtilsCustomReader();
  TUtilsCustomReader(const TUtilsCustomReader&) = delete;
  TUtilsCustomReader& operator=(const TUtilsCustomReader&) = delete;

  // Gives the unconsumed buffered bytes back to the source.
  virtual void Synchronize();
  // Copies the next count bytes; false (and nothing consumed past the end) unless all
  // count bytes were there.
  virtual bool ReadBytes(void* destination, int count);

  // The source offset of the next byte not consumed.
  std::int64_t GetPosition() const { return stream_->Position() - bufferedCount_; }
  void SetPosition(std::int64_t offset);
  int BufferSize() const { return bufferSize_; }

 protected:
  ByteSource* Stream() const { return stream_; }
  // The next byte, or -1 at the end of the source.
  // The next buffered byte without consuming it, or -1 when the buffer is empty.
  int PeekBufferedByte() const { return bufferedCount_ > 0 ? buffer_[bufferPosition_] : -1; }
  void SkipBufferedByte() {
    --bufferedCount_;
    ++bufferPosition_;
  }
  // The buffered bytes not consumed yet (BufferedCount of them), read in place.
  const std::uint8_t* BufferedBytes() const { return buffer_.get() + bufferPosition_; }
  int BufferedCount() const { return bufferedCount_; }
  void SkipBufferedBytes(int count) {
    bufferedCount_ -= count;
    bufferPosition_ += count;
  }
  int ReadByte() {
    if (bufferedCount_ > 0) {
      --bufferedCount_;
      return buffer_[bufferPosition_++];
    }
    return Refill();
  }

 private:
  int Refill();

  ByteSource* stream_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  int bufferPosition_ = 0;
  int bufferedCount_ = 0;
  int bufferSize_;
};

}  // namespace xml
