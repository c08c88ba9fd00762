#pragma once

// A disk that fills up, for the file layer's writes: every byte a save writes goes through
// DIMGNRL's write call, which this scripts.

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "dispatch/DIMGNRL_File.h"

namespace testsupport {

// A disk with `room` bytes left for the writes of the file layer: each write takes what is left,
// and one that finds nothing left fails as on a full disk. After that failure the disk has
// `afterwards` bytes left (the blocks of the failed write's fragment, freed when the file is
// emptied again).
class DiskWithRoom {
  public:
    DiskWithRoom(size_t room, size_t afterwards)
        : room_(room),
          afterwards_(afterwards),
          previous_(DIMGNRL::SetWriteCall([this](int fd, const void* data, size_t size) {
              if (room_ == 0) {
                  room_ = std::exchange(afterwards_, 0);
                  errno = ENOSPC;
                  return ssize_t{-1};
              }
              const ssize_t n = ::write(fd, data, std::min(size, room_));
              if (n > 0) room_ -= static_cast<size_t>(n);
              return n;
          })) {}
    ~DiskWithRoom() { DIMGNRL::SetWriteCall(previous_); }
    DiskWithRoom(const DiskWithRoom&) = delete;
    DiskWithRoom& operator=(const DiskWithRoom&) = delete;

  private:
    size_t room_, afterwards_;
    DIMGNRL::WriteCall previous_;
};

}  // namespace testsupport
