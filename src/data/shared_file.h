#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace pd {

// Which version of a file is open: the file itself (device and inode), its size and its last
// changes. Equal identities mean the file was not replaced, resized or written since, short of
// a same-size rewrite within one tick of the file system's clock.
struct TFileIdentity {
  uint64_t Device = 0, Inode = 0;
  int64_t Size = 0, ModifiedNs = 0, ChangedNs = 0;
  bool operator==(const TFileIdentity&) const = default;
};

// A file opened for reading for the length of one operation: other readers are welcome,
// writers are kept out where the OS can do that (an advisory shared lock on POSIX systems).
class TSharedReadFile {
 public:
  TSharedReadFile() = default;
  ~TSharedReadFile() { Close(); }
  TSharedReadFile(const TSharedReadFile&) = delete;
  TSharedReadFile& operator=(const TSharedReadFile&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return Handle != nullptr; }
  int64_t Size() const { return FileSize; }
  bool Seek(int64_t offset);
  // Reads up to count bytes; returns how many arrived.
  size_t Read(void* buffer, size_t count);
  bool ReadExact(void* buffer, size_t count) { return Read(buffer, count) == count; }
  // False where the system cannot tell (then every read must assume the file changed).
  bool Identity(TFileIdentity& out) const;

 private:
  std::FILE* Handle = nullptr;
  int64_t FileSize = 0;
};

}  // namespace pd
